#include "enemies/enemy_turn.hpp"

namespace torvund {

void turn_around(SceneObject& enemy) {
  // Normalised every time: an enemy in mid-air turns 50 times a second and must not drift.
  const Quat half_turn = Quat::axis_angle({0.0f, 1.0f, 0.0f}, 180.0f);
  enemy.set_local_rotation((half_turn * enemy.local_rotation()).normalized());
}

void flip_facing(Vec2& direction) {
  if (direction == Vec2{1.0f, 0.0f}) {
    direction = {-1.0f, 0.0f};
  } else if (direction == Vec2{-1.0f, 0.0f}) {
    direction = {1.0f, 0.0f};
  }
}

void turn_with_facing_flip(SceneObject& enemy, Vec2& direction) {
  turn_around(enemy);
  flip_facing(direction);
}

}  // namespace torvund
