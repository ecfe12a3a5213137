/*
 * Pushes a shot once on its first frame and then asks for its delayed removal. The two free
 * functions hold the work, so that the left-going shot can use them too.
 */
#include "hero/power_script_derecha.hpp"

#include "platform/physics/body.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {
constexpr float kShotLifetime = 1.0f;
}  // namespace

void push_shot(SceneObject& shot, float force) {
  Body* body = shot.get<Body>();
  if (body == nullptr) return;
  const Vec3 right = shot.right();
  // Depth is dropped: with `right` at (0, 1, 0) and force 100, the body gets (0, 100).
  body->add_force(Vec2{right.x * force, right.y * force});
}

void expire_shot(SceneObject& shot) { shot.engine().remove(&shot, kShotLifetime); }

void PowerScriptderecha::describe(FieldList<PowerScriptderecha>& f) { f.add("speed", &PowerScriptderecha::speed); }

void PowerScriptderecha::first_frame() { push_shot(object(), speed); }

void PowerScriptderecha::every_frame() { expire_shot(object()); }

void PowerScriptderecha::became_invisible() { engine().remove(&object()); }

}  // namespace torvund
