/*
 * On touching the ground, leaves a shock wave at a spawn point and removes its own object; other
 * contacts are ignored.
 */
#include "bullets/bullet_floor.hpp"

#include "game_kit/tags.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void BulletFloor::describe(FieldList<BulletFloor>& f) {
  f.add("shock_bullet", &BulletFloor::shock_bullet)
      .add("shootPoint", &BulletFloor::shootPoint)
      .add("shotInterval", &BulletFloor::shotInterval)
      .add("shootTime", &BulletFloor::shootTime);
}

void BulletFloor::first_frame() { shootPoint = object().child(0); }

void BulletFloor::contact_begin(const Contact& c) {
  if (c.other == nullptr || !c.other->compare_tag(tags::kSuelo)) return;
  const float now = engine().time().time();
  if (shootTime.ready(now)) {
    // A template without a child still leaves its wave where it landed.
    const SceneObject* from = shootPoint.get() != nullptr ? shootPoint.get() : &object();
    engine().instantiate(shock_bullet, from->position(), from->rotation());
    // With a positive `shotInterval`, a further ground contact at the same moment finds the clock
    // running and leaves no second wave.
    shootTime.start(now, shotInterval);
  }
  engine().remove(&object());
}

}  // namespace torvund
