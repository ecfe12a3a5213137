#pragma once

namespace torvund {

class ComponentRegistry;

// The four boss fights, the boss life bar and the boss arena.
void register_boss_components(ComponentRegistry& registry);

}  // namespace torvund
