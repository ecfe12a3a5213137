/*
 * Places the aiming pointer from one of two sources, chosen anew each frame: the screen pointer,
 * written straight to the position, or the sticks, turned into a body velocity. Both paths end in
 * the same clamp, so the limits hold whichever source is in charge. onScreenPointer carries the
 * choice from one frame to the next.
 */
#include "hero/control_pointer_moto.hpp"

#include "game_kit/well_known.hpp"
#include "platform/render/camera.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

constexpr Vec3 kStart{0.0f, 0.5f, 0.0f};

// Limits set the wrong way round give the lower one, as a plain comparison does.
float clamp_between(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

void ControlPointerMoto::describe(FieldList<ControlPointerMoto>& f) {
  f.add("m_MaxSpeed", &ControlPointerMoto::m_MaxSpeed)
      .add("m_Rigidbody2D", &ControlPointerMoto::m_Rigidbody2D)
      .add("minX", &ControlPointerMoto::minX)
      .add("maxX", &ControlPointerMoto::maxX)
      .add("minY", &ControlPointerMoto::minY)
      .add("maxY", &ControlPointerMoto::maxY)
      .add("onScreenPointer", &ControlPointerMoto::onScreenPointer);
}

void ControlPointerMoto::created() { m_Rigidbody2D = object().get<Body>(); }

void ControlPointerMoto::first_frame() { object().set_position(kStart); }

Vec3 ControlPointerMoto::clamped(Vec3 p) const {
  return {clamp_between(p.x, minX, maxX), clamp_between(p.y, minY, maxY), 0.0f};
}

bool ControlPointerMoto::under_screen_pointer(Vec3& at) const {
  const InputState& in = engine().input();
  const SceneObject* camera_object = find_object(engine(), known::kMainCamera);
  const Camera* camera = camera_object != nullptr ? camera_object->get<Camera>() : nullptr;
  if (!in.has_pointer() || camera == nullptr) return false;
  // The pointer counts down from the screen's top; the viewport up from its bottom.
  const Vec2 p = in.pointer();
  // A pointer a quarter down from the top (0.25) becomes 0.75 up from the bottom. The third value
  // is the distance from the camera to depth 0: a camera at z = -10 gives 10.
  at = camera->viewport_to_world({p.x, 1.0f - p.y, -camera_object->position().z});
  return true;
}

void ControlPointerMoto::every_frame() {
  InputState& in = engine().input();
  in.want_pointer();
  const float right_x = in.axis("XboxRightStickHorizontal");
  const float right_y = in.axis("XboxRightStickVertical");
  if (in.pointer_moved()) onScreenPointer = true;
  // Tested after the pointer, so the right stick wins a frame in which both moved. The left stick
  // never switches the source.
  if (right_x != 0.0f || right_y != 0.0f) onScreenPointer = false;

  Body* body = m_Rigidbody2D.get();
  Vec3 pointed;
  // Without a pointer or a main camera the sticks steer this frame, while the flag stays set.
  if (onScreenPointer && under_screen_pointer(pointed)) {
    // Clears the velocity the sticks left, which would otherwise carry the body off the pointed
    // spot.
    if (body != nullptr) body->set_velocity({});
    object().set_position(clamped(pointed));
    return;
  }
  const float left_x = in.axis("XboxLeftStickHorizontal");
  if (body != nullptr) body->set_velocity({(left_x + right_x) * m_MaxSpeed, -(right_y * m_MaxSpeed)});
  object().set_position(clamped(object().position()));
}

}  // namespace torvund
