/*
 * Places its object on a circle around another one, computing the position afresh from accumulated
 * time, so no error builds up along the path.
 */
#include "enemies/enemy_movement_circle.hpp"

#include <cmath>

#include "platform/runtime/engine.hpp"

namespace torvund {

void EnemyMovementCircle::describe(FieldList<EnemyMovementCircle>& f) {
  f.add("Centro", &EnemyMovementCircle::Centro)
      .add("rad", &EnemyMovementCircle::rad)
      .add("der_sense", &EnemyMovementCircle::der_sense)
      .add("timer", &EnemyMovementCircle::timer)
      .add("angle", &EnemyMovementCircle::angle);
}

void EnemyMovementCircle::every_frame() {
  timer += engine().time().delta_time();
  angle = timer;
  const SceneObject* centre = Centro.get();
  // The timer has already advanced, so a centre that appears later is joined mid-turn.
  if (centre == nullptr) return;
  const Vec3 c = centre->position();
  const float s = der_sense ? 1.0f : -1.0f;
  // With rad 2, angle 0 is 2 above the centre and a quarter turn later 2 to its +x side. Clearing
  // der_sense gives the opposite point, still turning clockwise.
  object().set_position({c.x + s * std::sin(angle) * rad, c.y + s * std::cos(angle) * rad, c.z});
}

}  // namespace torvund
