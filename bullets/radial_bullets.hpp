#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// A spinning projectile: 2 degrees a frame about the depth axis, flying along the diagonal at
// `speed` times the cosine of its turn, so it swings back and forth along a 45 degree line
// (toward the lower left while the cosine is positive). The spin is per frame, not per second.
class RadialBullets : public Component {
 public:
  static constexpr std::string_view kTypeName = "RadialBullets";
  static constexpr float kSpinPerFrame = 2.0f;  // degrees

  float speed = 10.0f;

  static void describe(FieldList<RadialBullets>& f);

  void every_frame() override;
};

}  // namespace torvund
