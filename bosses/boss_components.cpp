#include "bosses/boss_components.hpp"

#include "platform/scene/component_type.hpp"

namespace torvund {

// Each boss's components are added here as they join the game, after the ones already here.
void register_boss_components(ComponentRegistry& registry) { (void)registry; }

}  // namespace torvund
