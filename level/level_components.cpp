/*
 * Makes the level's component classes known to a registry in one call, and registers the static
 * fields of EntradaMausoleo along with them. A new class takes part once its header is included
 * and it has its own add line here.
 */
#include "level/level_components.hpp"

#include "level/alternative_doors.hpp"
#include "level/auto_scalling.hpp"
#include "level/camino_stage.hpp"
#include "level/candado.hpp"
#include "level/clamp_camera.hpp"
#include "level/door1_script.hpp"
#include "level/door2_script.hpp"
#include "level/entrada_mausoleo.hpp"
#include "level/obstaculo_destruible.hpp"
#include "level/parallax_scroll.hpp"
#include "level/plataform_falling.hpp"
#include "level/plataforma_move.hpp"
#include "level/rampas.hpp"
#include "level/road_course.hpp"
#include "level/roadside_prop.hpp"
#include "level/rotating_object.hpp"
#include "level/set_frames.hpp"
#include "level/solo_plataforma.hpp"
#include "level/switch_mausoleo.hpp"
#include "level/switch_plaform.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

void register_level_components(ComponentRegistry& registry) {
  // Camera and parallax
  registry.add<ClampCamera>();
  registry.add<ParallaxScroll>();
  registry.add<CaminoStage>();
  registry.add<AutoScalling>();
  registry.add<SetFrames>();
  registry.add<RoadCourse>();
  registry.add<RoadsideProp>();
  // Platforms, doors and locks
  registry.add<PlataformaMove>();
  // HeroCarrier itself is not added: its constructor is protected, and it serves as the base of
  // platforms such as this one.
  registry.add<PlataformFalling>();
  registry.add<soloPlataforma>();
  registry.add<SwitchPlaform>();
  registry.add<rotatingObject>();
  registry.add<Rampas>();
  registry.add<Candado>();
  registry.add<Door1Script>();
  registry.add<Door2Script>();
  registry.add<AlternativeDoors>();
  registry.add<EntradaMausoleo>();
  registry.add<SwitchMausoleo>();
  registry.add<ObstaculoDestruible>();
  // The two static fields belong to no single entrance and are not in its describe, so they are
  // registered separately.
  EntradaMausoleo::register_statics();
}

}  // namespace torvund
