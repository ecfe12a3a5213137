#pragma once

namespace torvund {

class ComponentRegistry;

// Blinks, tints, fades and title cards.
void register_effect_components(ComponentRegistry& registry);

}  // namespace torvund
