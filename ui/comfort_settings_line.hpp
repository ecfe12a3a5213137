#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// One line on the controls screen that shows the comfort settings as the settings file has
// them (screen shake, flashing, window scale, full screen; README says how to change them),
// in the language read on the first frame. English for a language other than 0 or 1.
class ComfortSettingsLine : public Component {
 public:
  static constexpr std::string_view kTypeName = "ComfortSettingsLine";

  ObjectRef Line;

  static void describe(FieldList<ComfortSettingsLine>& f);
  void first_frame() override;
};

}  // namespace torvund
