#pragma once

namespace torvund {

class ComponentRegistry;

// Menus and screens: title, options, story, pause, game over and the tally.
void register_ui_components(ComponentRegistry& registry);

}  // namespace torvund
