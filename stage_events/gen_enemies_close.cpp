/*
 * Spawns a copy whenever the hero is near and the cooldown has run out. The check runs in the
 * physics step, and the cooldown is the only brake on the number of copies.
 */
#include "stage_events/gen_enemies_close.hpp"

#include "game_kit/well_known.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"
#include "stage_events/generator_kit.hpp"

namespace torvund {

void GenEnemiesClose::describe(FieldList<GenEnemiesClose>& f) {
  f.add("SelTipo", &GenEnemiesClose::SelTipo)
      .add("minDistance", &GenEnemiesClose::minDistance)
      .add("shotInterval", &GenEnemiesClose::shotInterval)
      .add("shootTime", &GenEnemiesClose::shootTime)
      .add("range", &GenEnemiesClose::range)
      .add("Player", &GenEnemiesClose::Player);
}

void GenEnemiesClose::first_frame() {
  if (auto* sprite = object().get<SpriteRenderer>()) sprite->set_enabled(false);
  Player = find(engine(), known::kFirstHero);
}

void GenEnemiesClose::physics_step() {
  SceneObject* hero = Player.get();
  if (hero == nullptr) return;
  range = planar_distance(object().position(), hero->position());
  const float now = engine().time().time();
  // The cooldown starts only with a copy and runs on while the hero is away, so one who returns
  // after the interval meets a copy at once.
  if (range <= minDistance && shootTime.ready(now)) {
    copy_here(engine(), SelTipo, object());
    shootTime.start(now, shotInterval);
  }
}

}  // namespace torvund
