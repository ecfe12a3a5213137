#pragma once

namespace torvund {

class ComponentRegistry;

// The hero, its magic and the pickups that feed the counters.
void register_hero_components(ComponentRegistry& registry);

}  // namespace torvund
