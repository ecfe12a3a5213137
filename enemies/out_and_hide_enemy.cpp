/*
 * Saves a hiding position, derives a raised one from it, then places the object at one or the
 * other each frame by its distance to the hero. created has to run before first_frame, which
 * builds on the position saved there.
 */
#include "enemies/out_and_hide_enemy.hpp"

#include "game_kit/tags.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void OutAndHideEnemy::describe(FieldList<OutAndHideEnemy>& f) {
  f.add("posXnew", &OutAndHideEnemy::posXnew)
      .add("Claw", &OutAndHideEnemy::Claw)
      .add("CurrentPos", &OutAndHideEnemy::CurrentPos)
      .add("OutEnemy", &OutAndHideEnemy::OutEnemy)
      .add("Player", &OutAndHideEnemy::Player)
      .add("Dist", &OutAndHideEnemy::Dist);
}

void OutAndHideEnemy::created() {
  Claw = object().get<Body>();
  CurrentPos = object().position().xy();
  Player = engine().world().find_with_tag(tags::kPlayer);
}

void OutAndHideEnemy::first_frame() { OutEnemy = CurrentPos + Vec2{0.0f, posXnew}; }

void OutAndHideEnemy::every_frame() {
  // A claw placed before the hero in its scene finds the hero once there is one.
  if (Player.get() == nullptr) Player = engine().world().find_with_tag(tags::kPlayer);
  const SceneObject* hero = Player.get();
  if (hero == nullptr) return;
  SceneObject& self = object();
  // Measured from where the claw is now, not from its hiding place. With `posXnew` 1 and the hero
  // 2.5 straight above the hiding place, a hidden claw stays hidden (2.5), while a raised one
  // stays out (1.5).
  Dist = (hero->position().xy() - self.position().xy()).length();
  const Vec2 to = Dist < kReach ? OutEnemy : CurrentPos;
  // Only x and y switch; z is carried over, so the claw keeps its depth.
  self.set_position(Vec3(to, self.position().z));
}

}  // namespace torvund
