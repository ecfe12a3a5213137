/*
 * Turns the projectile a step each frame, then sets its velocity from the new orientation.
 */
#include "bullets/radial_bullets.hpp"

#include "game_kit/frame_steps.hpp"
#include "platform/physics/body.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void RadialBullets::describe(FieldList<RadialBullets>& f) { f.add("speed", &RadialBullets::speed); }

void RadialBullets::every_frame() {
  SceneObject& self = object();
  // The spin is not scaled by time, so without this return it would go on during a pause.
  if (time_stands_still(engine())) return;
  self.set_local_rotation(Quat::euler({0, 0, kSpinPerFrame}) * self.local_rotation());
  Body* body = self.get<Body>();
  if (body == nullptr) return;
  // For a turn about z alone both factors are its cosine: at 60 degrees and speed 10 the velocity
  // is (-5, -5).
  body->set_velocity({-(self.right().x * speed), -(self.up().y * speed)});
}

}  // namespace torvund
