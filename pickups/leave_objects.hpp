#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// Leaves a copy of `fire` at this object's position (with the template's own rotation)
// every `shotInterval` seconds of game time, the first on its first frame.
class LeaveObjects : public Component {
 public:
  static constexpr std::string_view kTypeName = "LeaveObjects";

  TemplateRef fire;
  float shotInterval = 2.0f;
  Cooldown shootTime;  // the next copy

  static void describe(FieldList<LeaveObjects>& f);

  void every_frame() override;
};

}  // namespace torvund
