#include "hero/hero_components.hpp"

#include "hero/hair_script.hpp"
#include "hero/hurt_point.hpp"
#include "hero/magic_blocks.hpp"
#include "hero/platformer_2d_user_control.hpp"
#include "hero/platformer_character_2d.hpp"
#include "hero/power_script_derecha.hpp"
#include "hero/power_script_izquierda.hpp"
#include "hero/terrain_destroy_power.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

void register_hero_components(ComponentRegistry& registry) {
  // The first hero
  registry.add<PlatformerCharacter2D>();
  registry.add<Platformer2DUserControl>();
  registry.add<HurtPoint>();
  registry.add<HairScript>();

  // Magic
  registry.add<PowerScriptderecha>();
  registry.add<PowerScriptizquierda>();
  registry.add<MagicBlocks>();
  registry.add<TerrainDestroyPower>();
}

}  // namespace torvund
