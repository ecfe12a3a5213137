#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The door sign: on the first frame it looks up the first "Player"-tagged object and the sign
// "go_letrero", and hides the sign. Every frame `dist` is the distance from the hero to the
// door in the screen plane, and the sign is shown exactly while it is below 5.
class Door1Script : public Component {
 public:
  static constexpr std::string_view kTypeName = "Door1Script";
  static constexpr float kShowBelow = 5.0f;

  ObjectRef otherP;
  ObjectRef ObjDesactivate;
  float dist = 0.0f;

  static void describe(FieldList<Door1Script>& f);

  void first_frame() override;
  void every_frame() override;
};

}  // namespace torvund
