/*
 * Adds the ten component classes of this folder to the registry it is given, in one call and with
 * no state of its own.
 */
#include "stage_events/stage_event_components.hpp"

#include "platform/scene/component_type.hpp"
#include "stage_events/cronometer_graveyard.hpp"
#include "stage_events/gen_enemies_away.hpp"
#include "stage_events/gen_enemies_close.hpp"
#include "stage_events/gen_objects.hpp"
#include "stage_events/ghosts_graveyard.hpp"
#include "stage_events/graveyard_clock.hpp"
#include "stage_events/rain_controllerr_script1.hpp"
#include "stage_events/random_gen_object.hpp"
#include "stage_events/relampagos.hpp"
#include "stage_events/runners_enemy_gen.hpp"

namespace torvund {

// A new component here needs its header included above and its own add line below. The registry
// must outlive nothing but this call, as no reference to it is kept by this function.
void register_stage_event_components(ComponentRegistry& registry) {
  // Generators and the breakable jar
  registry.add<GenEnemiesAway>();
  registry.add<GenEnemiesClose>();
  registry.add<GenObjects>();
  registry.add<RunnersEnemyGen>();
  registry.add<RandomGenObject>();

  // The graveyard's night
  registry.add<CronometerGraveyard>();
  registry.add<GhostsGraveyard>();
  registry.add<GraveyardClock>();

  // Weather
  registry.add<RainControllerrScript1>();
  registry.add<Relampagos>();
}

}  // namespace torvund
