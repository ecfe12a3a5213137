#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Scrolls a column of credits up the screen: its object's local y grows by `speed` canvas
// pixels per second of game time until it reaches `endY`, where the column stays (the last
// lines held in view until the credits end).
class CreditsRoll : public Component {
 public:
  static constexpr std::string_view kTypeName = "CreditsRoll";

  float speed = 40.0f;
  float endY = 0.0f;

  static void describe(FieldList<CreditsRoll>& f);

  void every_frame() override;
};

}  // namespace torvund
