/*
 * Moves a bullet by setting its position each frame and ends it on contact, out of view or by age.
 * SetDirection supplies the unit vector that every_frame scales by speed and frame time, while
 * contact_begin takes lives through the system that first_frame looked up.
 */
#include "enemies/translate_bullet.hpp"

#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void TranslateBullet::describe(FieldList<TranslateBullet>& f) {
  f.add("m_direction", &TranslateBullet::m_direction)
      .add("isReady", &TranslateBullet::isReady)
      .add("speed", &TranslateBullet::speed)
      .add("shootTime", &TranslateBullet::shootTime)
      .add("shotInterval", &TranslateBullet::shotInterval)
      .add("varVidas", &TranslateBullet::varVidas)
      .add("restLife", &TranslateBullet::restLife);
}

// Every bullet flies at the same speed, whatever its template says.
void TranslateBullet::created() {
  isReady = true;
  speed = kSpeed;
}

void TranslateBullet::first_frame() { varVidas = find(engine(), known::kHeart); }

void TranslateBullet::every_frame() {
  SceneObject& self = object();
  if (isReady) {
    // At speed 5 a frame of 0.02 s moves it 0.1 units, so its pace does not depend on the frame
    // rate.
    const Vec2 at = self.position().xy() + m_direction * (speed * engine().time().delta_time());
    // z is set to 0, whatever depth the bullet was spawned at.
    self.set_position(Vec3(at, 0.0f));
  }
  // Asked again every frame; the first request stands, so it lives one second at most.
  engine().remove(&self, kLifetime);
}

void TranslateBullet::contact_begin(const Contact& c) {
  SceneObject* other = c.other;
  if (other == nullptr) return;
  if (other->compare_tag(tags::kPlayer)) {
    const float now = engine().time().time();
    // The cooldown belongs to this one bullet: it limits repeated losses from the same bullet, not
    // from two different ones. The bullet is removed whether or not a life was taken.
    if (shootTime.ready(now)) {
      if (LifeSystem* lives = varVidas.get()) lives->LostLife(restLife);
      shootTime.start(now, shotInterval);
    }
    engine().remove(&object());
  } else if (other->compare_tag(tags::kObstaculo) || other->compare_tag(tags::kSuelo)) {
    engine().remove(&object());
  }
}

void TranslateBullet::became_invisible() { engine().remove(&object()); }

void TranslateBullet::SetDirection(Vec2 direction) {
  // A shooter may pass the whole offset to its target: (3, 4) becomes (0.6, 0.8), so the distance
  // does not change the speed.
  m_direction = direction.normalized();
  isReady = true;
}

}  // namespace torvund
