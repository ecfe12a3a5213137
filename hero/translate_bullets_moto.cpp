/*
 * Moves a shot along a fixed direction and enlarges it in timed steps while its removal is
 * pending. Movement waits for SetDirection, but growth and expiry run without it.
 */
#include "hero/translate_bullets_moto.hpp"

#include "platform/runtime/engine.hpp"

namespace torvund {

void TranslateBulletsMoto::describe(FieldList<TranslateBulletsMoto>& f) {
  f.add("m_direction", &TranslateBulletsMoto::m_direction)
      .add("isReady", &TranslateBulletsMoto::isReady)
      .add("speed", &TranslateBulletsMoto::speed)
      .add("shotInterval", &TranslateBulletsMoto::shotInterval)
      .add("shootTime", &TranslateBulletsMoto::shootTime)
      .add("_ScaleX", &TranslateBulletsMoto::_ScaleX)
      .add("_ScaleY", &TranslateBulletsMoto::_ScaleY);
}

// SetDirection has to come after this, or the shot stays where it is.
void TranslateBulletsMoto::created() { isReady = false; }

void TranslateBulletsMoto::SetDirection(Vec2 direction) {
  m_direction = direction.normalized();
  isReady = true;
}

void TranslateBulletsMoto::every_frame() {
  Engine& e = engine();
  SceneObject& self = object();
  if (isReady) {
    const Vec2 at = self.position().xy() + m_direction * (speed * e.time().delta_time());
    // Depth is forced to 0 on each move, whatever z the shot appeared with.
    self.set_position(Vec3(at, 0.0f));
  }
  const float now = e.time().time();
  const Vec3 scale = self.local_scale();
  if (shootTime.ready(now) && scale.x > 0.0f) {
    // The growth adds up: each step swells the shot by all the steps so far.
    _ScaleX -= kGrowthStep;
    // The offsets run negative, so subtracting them enlarges: scale 1 becomes 1.1 at -0.1, then
    // 1.3 at -0.2.
    _ScaleY -= kGrowthStep;
    self.set_local_scale({scale.x - _ScaleX, scale.y - _ScaleY, scale.z});
    shootTime.start(now, shotInterval);
  }
  // Asked every frame; the first request stands.
  e.remove(&self, kLifetime);
}

}  // namespace torvund
