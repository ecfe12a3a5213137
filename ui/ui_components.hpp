#pragma once

namespace torvund {

class ComponentRegistry;

// Menus and screens: title, options, story, dialogue, pause, game over, the tally and the
// credits.
void register_ui_components(ComponentRegistry& registry);

}  // namespace torvund
