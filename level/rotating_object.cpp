/*
 * Turns one object over on a timer. Each frame compares game time with a cooldown and, once it is
 * ready, applies two half turns through a shared helper. The target is reached by a reference set
 * on the first frame, so a target that is gone skips the turn.
 */
#include "level/rotating_object.hpp"

#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {
constexpr float kHalfTurn = 180.0f;
}  // namespace

void rotatingObject::describe(FieldList<rotatingObject>& f) {
  f.add("shootTime", &rotatingObject::shootTime)
      .add("shotInterval", &rotatingObject::shotInterval)
      .add("platTrans", &rotatingObject::platTrans)
      .add("Vertical", &rotatingObject::Vertical)
      .add("Horizontal", &rotatingObject::Horizontal);
}

rotatingObject::rotatingObject() {
  define_operation("RotationY", [this] { RotationY(); });
  define_operation("RotationX", [this] { RotationX(); });
}

void rotatingObject::first_frame() { platTrans = &object(); }

void rotatingObject::every_frame() {
  Horizontal = !Vertical;
  const float now = engine().time().time();
  if (!shootTime.ready(now)) return;
  RotationY();
  RotationX();
  shootTime.start(now, shotInterval);
}

void rotatingObject::RotationY() { turn_about({1.0f, 0.0f, 0.0f}); }

void rotatingObject::RotationX() { turn_about({0.0f, 1.0f, 0.0f}); }

// About the object's own axis.
void rotatingObject::turn_about(Vec3 axis) {
  if (SceneObject* o = platTrans.get()) {
    // Multiplying on the right turns about the object's own axes, so the pair combines as i * j =
    // k: 180 degrees about its own z. Normalizing keeps rounding errors from growing over many
    // flips.
    o->set_local_rotation((o->local_rotation() * Quat::axis_angle(axis, kHalfTurn)).normalized());
  }
}

}  // namespace torvund
