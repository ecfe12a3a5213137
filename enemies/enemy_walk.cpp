/*
 * Drives an enemy's body sideways by velocity and upward by impulse.
 */
#include "enemies/enemy_walk.hpp"

namespace torvund {

void walk(Body& body, const SceneObject& enemy, float speed) {
  // Handing the current y velocity back keeps a fall or jump going.
  body.set_velocity({-enemy.right().x * speed, body.velocity().y});
}

void jump(Body& body, float jump_speed) { body.add_impulse({0.0f, jump_speed}); }

}  // namespace torvund
