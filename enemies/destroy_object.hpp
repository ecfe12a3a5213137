#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Gives its object a lifetime of `timeXplotion` seconds from its first frame.
class DestroyObject : public Component {
 public:
  static constexpr std::string_view kTypeName = "DestroyObject";

  float timeXplotion = 1.0f;

  static void describe(FieldList<DestroyObject>& f);
  void every_frame() override;
};

}  // namespace torvund
