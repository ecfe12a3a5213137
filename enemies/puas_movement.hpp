#pragma once

#include <string_view>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Moving spikes: up or down at 2 units a second in their own axes, turning back whenever
// they touch the ground. Between two floors they shuttle for ever.
class PuasMovement : public Component {
 public:
  static constexpr std::string_view kTypeName = "PuasMovement";
  static constexpr float kSpeed = 2.0f;

  bool PlatDirection = true;  // moving up
  Vec2 movement{};

  static void describe(FieldList<PuasMovement>& f);

  void every_frame() override;
  void contact_begin(const Contact& c) override;
  void trigger_begin(const TriggerContact& c) override;
};

}  // namespace torvund
