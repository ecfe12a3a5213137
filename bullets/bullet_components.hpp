#pragma once

namespace torvund {

class ComponentRegistry;

// The projectile pieces enemy and boss templates combine.
void register_bullet_components(ComponentRegistry& registry);

}  // namespace torvund
