#pragma once

namespace torvund {

class ComponentRegistry;

// Platforms, doors, locks, exits, the camera and the parallax background.
void register_level_components(ComponentRegistry& registry);

}  // namespace torvund
