#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A flipper: from its first frame on, every `shotInterval` seconds of game time it makes both
// half turns, `RotationY` (180 degrees about its x axis) and then `RotationX` (180 about its
// y axis); for an object lying in the screen plane together they turn it by 180 degrees about
// the screen normal. An interval of 0 flips it every frame.
//
// `Horizontal` is kept equal to not `Vertical`, and nothing reads either: both half turns
// happen at every flip.
class rotatingObject : public Component {
 public:
  static constexpr std::string_view kTypeName = "rotatingObject";

  Cooldown shootTime;  // the next flip
  float shotInterval = 0.5f;
  ObjectRef platTrans;  // the object itself, taken on the first frame
  bool Vertical = true;
  bool Horizontal = false;

  static void describe(FieldList<rotatingObject>& f);
  rotatingObject();

  void first_frame() override;
  void every_frame() override;

  void RotationY();
  void RotationX();

 private:
  void turn_about(Vec3 axis);
};

}  // namespace torvund
