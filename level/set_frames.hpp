#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Asks the display for 60 frames a second without vertical sync on its first frame: the
// game's per-frame counters assume that rate.
class SetFrames : public Component {
 public:
  static constexpr std::string_view kTypeName = "SetFrames";
  static constexpr double kFramesPerSecond = 60.0;

  void first_frame() override;
};

}  // namespace torvund
