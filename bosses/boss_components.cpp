#include "bosses/boss_components.hpp"

#include "bosses/boss2.hpp"
#include "bosses/boss3.hpp"
#include "bosses/boss4.hpp"
#include "bosses/individual_damage_boss4.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Each boss's components are added here as they join the game, after the ones already here.
void register_boss_components(ComponentRegistry& registry) {
  registry.add<Boss2>();
  registry.add<Boss3>();
  registry.add<Boss4>();
  registry.add<IndividualDamageBoss4>();
}

}  // namespace torvund
