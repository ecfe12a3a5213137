/*
 * Fills one registry with the engine's component classes and then the game's, group by group. Both
 * the run itself and each scratch load of a live reload call it on a registry of their own.
 */
#include "app/game_registry.hpp"

#include "bosses/boss_components.hpp"
#include "effects/effect_components.hpp"
#include "enemies/enemy_components.hpp"
#include "game_kit/run_state.hpp"
#include "game_state/game_state_components.hpp"
#include "hero/hero_components.hpp"
#include "level/level_components.hpp"
#include "pickups/pickup_components.hpp"
#include "platform/runtime/builtin_components.hpp"
#include "platform/scene/component_type.hpp"
#include "stage_events/stage_event_components.hpp"
#include "ui/ui_components.hpp"

namespace torvund {

void register_all_components(ComponentRegistry& registry) {
  register_engine_components(registry);
  register_game_state_components(registry);
  register_effect_components(registry);
  register_hero_components(registry);
  register_pickup_components(registry);
  register_enemy_components(registry);
  register_boss_components(registry);
  register_stage_event_components(registry);
  register_level_components(registry);
  register_ui_components(registry);
  // Takes no registry, since this state is shared across the process; it runs again with every
  // scratch registry.
  register_run_state();
}

}  // namespace torvund
