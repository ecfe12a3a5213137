#pragma once

namespace torvund {

class ComponentRegistry;

// Enemies, their shots and explosions.
void register_enemy_components(ComponentRegistry& registry);

}  // namespace torvund
