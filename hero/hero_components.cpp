/*
 * Adds the hero-side component types to the registry, one call per type, grouped by where they are
 * used. The headers are included because add is given the types themselves, so a new component
 * needs both its include and its line here.
 */
#include "hero/hero_components.hpp"

#include "hero/control_pointer_moto.hpp"
#include "hero/hair_script.hpp"
#include "hero/hair_script_2.hpp"
#include "hero/hero_marker.hpp"
#include "hero/horizontal_follow_shadow.hpp"
#include "hero/hurt_point.hpp"
#include "hero/magic_blocks.hpp"
#include "hero/moto_player.hpp"
#include "hero/p2_cam_point.hpp"
#include "hero/platformer_2d_user_control.hpp"
#include "hero/platformer_2d_user_control_2.hpp"
#include "hero/platformer_character_2d.hpp"
#include "hero/platformer_character_2d_2.hpp"
#include "hero/power_script_derecha.hpp"
#include "hero/power_script_izquierda.hpp"
#include "hero/terrain_destroy_power.hpp"
#include "hero/translate_bullets_moto.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// The header only forward-declares ComponentRegistry, so a caller does not pull in the headers of
// the hero types.
void register_hero_components(ComponentRegistry& registry) {
  // The first hero
  registry.add<PlatformerCharacter2D>();
  registry.add<Platformer2DUserControl>();
  registry.add<HurtPoint>();
  registry.add<HairScript>();

  // The second hero and what follows the heroes
  registry.add<PlatformerCharacter2D2>();
  // The second hero's character and control are types of their own, so the first hero's entries do
  // not cover them.
  registry.add<Platformer2DUserControl2>();
  registry.add<P2CamPoint>();
  registry.add<HorizontalFollowShadow>();
  registry.add<HeroMarker>();

  // The motorcycle stage
  registry.add<MotoPlayer>();
  registry.add<ControlPointerMoto>();
  registry.add<TranslateBulletsMoto>();
  registry.add<HairScript2>();

  // Magic
  registry.add<PowerScriptderecha>();
  registry.add<PowerScriptizquierda>();
  registry.add<MagicBlocks>();
  registry.add<TerrainDestroyPower>();
}

}  // namespace torvund
