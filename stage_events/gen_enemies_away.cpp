/*
 * Spawns copies in batches while the hero is near, and refills the batch when he goes away. The
 * cooldown spaces the copies, nTimes counts what is left, and veces remembers that a refill is
 * due.
 */
#include "stage_events/gen_enemies_away.hpp"

#include "game_kit/well_known.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"
#include "stage_events/generator_kit.hpp"

namespace torvund {

void GenEnemiesAway::describe(FieldList<GenEnemiesAway>& f) {
  f.add("SelTipo", &GenEnemiesAway::SelTipo)
      .add("nTimes", &GenEnemiesAway::nTimes)
      .add("minDistance", &GenEnemiesAway::minDistance)
      .add("shotInterval", &GenEnemiesAway::shotInterval)
      .add("shootTime", &GenEnemiesAway::shootTime)
      .add("veces", &GenEnemiesAway::veces)
      .add("range", &GenEnemiesAway::range)
      .add("target", &GenEnemiesAway::target)
      .add("c_LifeSystem", &GenEnemiesAway::c_LifeSystem);
}

void GenEnemiesAway::first_frame() {
  // The marker sprite is for placing it in the editor only.
  if (auto* sprite = object().get<SpriteRenderer>()) sprite->set_enabled(false);
  target = find(engine(), known::kFirstHero);
  c_LifeSystem = find(engine(), known::kHeart);
}

void GenEnemiesAway::every_frame() {
  SceneObject* hero = target.get();
  if (hero == nullptr) return;
  range = planar_distance(object().position(), hero->position());
  const LifeSystem* lives = c_LifeSystem.get();
  const bool dead = lives != nullptr && lives->Dead;
  const float now = engine().time().time();
  if (range <= minDistance && !dead) {
    veces = 1;
    // With the starting batch of 2 and a hero who stays near, the second copy comes 20 s after the
    // first and then no more.
    if (nTimes >= 1 && shootTime.ready(now)) {
      copy_here(engine(), SelTipo, object());
      --nTimes;
      shootTime.start(now, shotInterval);
    } else {
      // Near the hero but with nothing spawned this frame: 0 arms the refill below.
      veces = 0;
    }
  }
  // The refill sets 3 whatever was left, and leaves the cooldown running, so a hero who comes
  // straight back still waits out the interval.
  if (range >= minDistance && veces == 0) {
    nTimes = 3;
    veces = 1;
  }
}

}  // namespace torvund
