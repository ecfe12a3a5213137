#pragma once

#include <string_view>

#include "platform/physics/body.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The aiming pointer of the motorcycle stage: the rider's shots fly toward it. It starts at
// (0, 0.5). Every frame its body's velocity is ((left stick x + right stick x) * m_MaxSpeed,
// -(right stick y) * m_MaxSpeed), so the left stick carries it along with the motorcycle and
// the right stick moves it on from there, and then it is kept inside [minX, maxX] x [minY,
// maxY] at depth 0.
//
// It also follows the screen pointer of the named-input layer, which it asks for every frame:
// once the mouse or an aiming finger moves, it sits on the spot of the stage under it (the
// main camera's view), clamped the same way, until the right stick is pushed again.
class ControlPointerMoto : public Component {
 public:
  static constexpr std::string_view kTypeName = "ControlPointerMoto";

  float m_MaxSpeed = 5.0f;
  Ref<Body> m_Rigidbody2D;  // own, taken when created
  // Where it may go. A stage whose camera holds still sets them to its view.
  float minX = -9.0f;
  float maxX = 249.0f;
  float minY = -1.0f;
  float maxY = 3.0f;
  bool onScreenPointer = false;  // following the mouse or a finger rather than the sticks

  static void describe(FieldList<ControlPointerMoto>& f);

  void created() override;
  void first_frame() override;
  void every_frame() override;

 private:
  Vec3 clamped(Vec3 p) const;
  // The stage point under the screen pointer, seen by the main camera; false without one.
  bool under_screen_pointer(Vec3& at) const;
};

}  // namespace torvund
