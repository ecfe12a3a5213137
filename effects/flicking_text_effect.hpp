#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace torvund {

// Switches a text widget on and off: the chosen title-menu entry, and any text that should
// catch the eye when it first shows (it blinks once by itself on its first frame).
class FlickingTextEffect : public Component {
 public:
  static constexpr std::string_view kTypeName = "FlickingTextEffect";

  Ref<Text> renderer;  // set per scene object

  static void describe(FieldList<FlickingTextEffect>& f);
  void first_frame() override;

  // `nTimes` on/off pairs (`timeOn` shown, `timeOff` hidden), then shown.
  Sequence Blink(int nTimes, float timeOn, float timeOff);
};

}  // namespace torvund
