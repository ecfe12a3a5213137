#include "game_kit/well_known.hpp"

namespace torvund {

SceneObject* find_hero_or_rider(const Engine& engine) {
  if (SceneObject* hero = find(engine, known::kFirstHero)) return hero;
  return find(engine, known::kRider);
}

}  // namespace torvund
