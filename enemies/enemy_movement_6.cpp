/*
 * Turns a phase counter into regular about-faces and a timer into launches. A frame settles death
 * first; then, unless the game-over menu shows or time stands still, it launches if the timer
 * allows and steps the phase. Trigger contacts change Life through the hit table, and the frame
 * update acts on the result. The direction of a launch comes from m_FacingRight and not from the
 * mirrored scale, so the two must change together, as they do in flip.
 */
#include "enemies/enemy_movement_6.hpp"

#include <array>

#include "enemies/enemy_kit.hpp"
#include "platform/physics/body.hpp"

namespace torvund {
namespace {

// The third value is the change to Life: the first three rows take nothing, while one "Power4"
// takes a full Life from 5 to 0.
constexpr std::array kTriggerHits{
    HitRow{tags::kPower, true, 0, kPayingHit | kProtect},
    HitRow{tags::kPower2, true, 0, kPayingHit | kProtect},
    HitRow{tags::kPower3, true, 0, kPayingHit | kProtect},
    HitRow{tags::kPower4, true, -5, kPayingHit | kProtect},
};

void mirror(SceneObject* o) {
  // The launch point is optional, so flip may pass null.
  if (o == nullptr) return;
  Vec3 scale = o->local_scale();
  scale.x = -scale.x;
  o->set_local_scale(scale);
}

}  // namespace

void EnemyMovement6::describe(FieldList<EnemyMovement6>& f) {
  f.add("Life", &EnemyMovement6::Life)
      .add("veces", &EnemyMovement6::veces)
      .add("AutoShoot", &EnemyMovement6::AutoShoot)
      .add("Creature", &EnemyMovement6::Creature)
      .add("pointerShoot", &EnemyMovement6::pointerShoot)
      .add("speed", &EnemyMovement6::speed)
      .add("shotInterval", &EnemyMovement6::shotInterval)
      .add("shootTime", &EnemyMovement6::shootTime)
      .add("m_FacingRight", &EnemyMovement6::m_FacingRight)
      .add("limitate", &EnemyMovement6::limitate)
      .add("PlatDirection", &EnemyMovement6::PlatDirection)
      .add("points", &EnemyMovement6::points)
      .add("explode_smoke", &EnemyMovement6::explode_smoke)
      .add("FXEnemy", &EnemyMovement6::FXEnemy)
      .add("s_Damage", &EnemyMovement6::s_Damage)
      .add("s_Muerto", &EnemyMovement6::s_Muerto)
      .add("varCharacter", &EnemyMovement6::varCharacter);
}

void EnemyMovement6::first_frame() { varCharacter = find(engine(), known::kControl); }

void EnemyMovement6::every_frame() {
  SceneObject& self = object();
  // Stands before the early return below, so a death is handled even while the menu shows or time
  // is stopped.
  if (death_due(Life, veces)) {
    handle_death(self, {.fx = FXEnemy.get(),
                        .sound = &s_Muerto,
                        .score = varCharacter.get(),
                        .points = points,
                        .leaves = {explode_smoke}});
  }
  if (game_over_shown(engine()) || time_stands_still(engine())) return;
  // Launching comes before the phase step, so a copy launched on a turning frame still goes the
  // old way.
  if (AutoShoot && shootTime.ready(engine().time().time())) launch();
  // PlatDirection is the way the phase counts, not the way the turret faces: with the default
  // values it counts down while facing right. That first leg starts at 0, so it lasts about 200
  // frames, half of a later one.
  if (PlatDirection) {
    limitate += kPhaseStep;
    if (limitate > 1.0f) {
      PlatDirection = false;
      flip();
    }
  } else {
    limitate -= kPhaseStep;
    if (limitate < -1.0f) {
      PlatDirection = true;
      flip();
    }
  }
}

void EnemyMovement6::launch() {
  SceneObject& self = object();
  const SceneObject* from = pointerShoot.get() != nullptr ? pointerShoot.get() : &self;
  SceneObject* copy = spawn(engine(), Creature, from->position());
  // Its facing is the mirror; its right axis is the rotation's, whatever the scale says.
  const Vec3 right = self.rotation().rotate({1, 0, 0}) * (m_FacingRight ? 1.0f : -1.0f);
  if (copy != nullptr) {
    // Unrotated, facing left and with speed 200, the push is (-200, 0).
    if (Body* body = copy->get<Body>()) body->add_force({right.x * speed, right.y * speed});
  }
  // Started even when no copy was made, so a failed launch also waits out the interval.
  shootTime.start(engine().time().time(), shotInterval);
}

void EnemyMovement6::flip() {
  m_FacingRight = !m_FacingRight;
  mirror(&object());
  mirror(pointerShoot.get());
}

void EnemyMovement6::trigger_begin(const TriggerContact& c) {
  if (c.other == nullptr) return;
  apply_hits(kTriggerHits, *c.other,
             {.protection = shootTime,
              .interval = shotInterval,
              .life = &Life,
              .points = points,
              .score = varCharacter.get(),
              .fx = FXEnemy.get(),
              .hit_sound = &s_Damage},
             engine());
}

}  // namespace torvund
