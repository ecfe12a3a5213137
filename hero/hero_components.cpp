#include "hero/hero_components.hpp"

#include "hero/control_pointer_moto.hpp"
#include "hero/cristal.hpp"
#include "hero/cristal_system.hpp"
#include "hero/hair_script.hpp"
#include "hero/hair_script_2.hpp"
#include "hero/hurt_point.hpp"
#include "hero/item_continues.hpp"
#include "hero/items_points.hpp"
#include "hero/leave_objects.hpp"
#include "hero/magic_blocks.hpp"
#include "hero/magic_objects.hpp"
#include "hero/magic_objects_system.hpp"
#include "hero/moto_player.hpp"
#include "hero/platformer_2d_user_control.hpp"
#include "hero/platformer_character_2d.hpp"
#include "hero/power_script_derecha.hpp"
#include "hero/power_script_izquierda.hpp"
#include "hero/recover_life.hpp"
#include "hero/reset_magic_new_game.hpp"
#include "hero/souls.hpp"
#include "hero/terrain_destroy_power.hpp"
#include "hero/translate_bullets_moto.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

void register_hero_components(ComponentRegistry& registry) {
  // The first hero
  registry.add<PlatformerCharacter2D>();
  registry.add<Platformer2DUserControl>();
  registry.add<HurtPoint>();
  registry.add<HairScript>();

  // The motorcycle stage
  registry.add<MotoPlayer>();
  registry.add<ControlPointerMoto>();
  registry.add<TranslateBulletsMoto>();
  registry.add<HairScript2>();

  // Magic and pickups
  registry.add<MagicObjectsSystem>();
  registry.add<CristalSystem>();
  registry.add<PowerScriptderecha>();
  registry.add<PowerScriptizquierda>();
  registry.add<MagicBlocks>();
  registry.add<TerrainDestroyPower>();
  registry.add<ItemsPoints>();
  registry.add<Souls>();
  registry.add<ItemContinues>();
  registry.add<RecoverLife>();
  registry.add<LeaveObjects>();
  registry.add<MagicObjects>();
  registry.add<ResetMagicNewGame>();
  registry.add<Cristal>();
  MagicObjectsSystem::register_statics();
  CristalSystem::register_statics();
}

}  // namespace torvund
