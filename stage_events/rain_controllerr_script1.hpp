#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// On the rain effect: in a scene whose content holds the marker "RainStoper" (looked for on
// the first frame only) the rain switches itself off for good.
class RainControllerrScript1 : public Component {
 public:
  static constexpr std::string_view kTypeName = "RainControllerrScript1";

  ObjectRef RainStoper;

  static void describe(FieldList<RainControllerrScript1>& f);

  void first_frame() override;
  void every_frame() override;
};

}  // namespace torvund
