/*
 * Combines look-ups of well-known objects into single answers.
 */
#include "game_kit/well_known.hpp"

namespace torvund {

SceneObject* find_hero_or_rider(const Engine& engine) {
  // The rider is looked up only when no first hero is found.
  if (SceneObject* hero = find(engine, known::kFirstHero)) return hero;
  return find(engine, known::kRider);
}

bool pause_or_game_over_open(const Engine& engine) {
  return exists(engine, known::kPauseMenu) || exists(engine, known::kGameOverMenu);
}

}  // namespace torvund
