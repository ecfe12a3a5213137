/*
 * Launches aimed bullets and mirrors an enemy toward its target.
 */
#include "enemies/enemy_shooting.hpp"

#include "enemies/translate_bullet.hpp"
#include "game_kit/spawn.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

SceneObject* fire_bullet(Engine& engine, const TemplateRef& bullet, Vec3 at, Vec2 direction) {
  SceneObject* copy = spawn(engine, bullet, at);
  if (TranslateBullet* b = copy ? copy->get<TranslateBullet>() : nullptr) b->SetDirection(direction);
  return copy;
}

void face_toward(SceneObject& enemy, Vec2 target, bool& facing_right) {
  const float here = enemy.position().x;
  // The flag is true while the target lies at smaller x. At x 5 with a target at 2 and the flag
  // false, the scale flips once and the flag becomes true, so the next call changes nothing.
  if ((here < target.x && facing_right) || (here > target.x && !facing_right)) {
    Vec3 s = enemy.local_scale();
    s.x = -s.x;
    enemy.set_local_scale(s);
    facing_right = !facing_right;
  }
}

}  // namespace torvund
