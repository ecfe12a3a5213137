#include "bosses/boss_components.hpp"

#include "bosses/boss1.hpp"
#include "bosses/boss2.hpp"
#include "bosses/boss3.hpp"
#include "bosses/boss4.hpp"
#include "bosses/individual_damage_boss4.hpp"
#include "bosses/next_button_boss.hpp"
#include "bosses/switch_cam_boss.hpp"
#include "bosses/zavorad_life_bar.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Each boss's components are added here as they join the game, after the ones already here.
void register_boss_components(ComponentRegistry& registry) {
  // The arena and the panels around a fight, the life bar every boss shows
  registry.add<SwitchCamBoss>();
  registry.add<NextButtonBoss>();
  registry.add<ZavoradLifeBar>();
  // The first boss
  registry.add<Boss1>();
  // The second, third and last bosses
  registry.add<Boss2>();
  registry.add<Boss3>();
  registry.add<Boss4>();
  registry.add<IndividualDamageBoss4>();
}

}  // namespace torvund
