#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A shadow that follows its target sideways and keeps its own height, so it stays on the
// ground under a hero who jumps.
class HorizontalFollowShadow : public Component {
 public:
  static constexpr std::string_view kTypeName = "HorizontalFollowShadow";

  ObjectRef Target;

  static void describe(FieldList<HorizontalFollowShadow>& f);
  void every_frame() override;
};

}  // namespace torvund
