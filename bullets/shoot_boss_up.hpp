#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// A projectile that rises along its up axis at a whole speed of 3 or 4 (drawn on its first
// frame from the game's seeded generator), keeping whatever it moves sideways; turned upside
// down it falls instead.
class ShootBossUp : public Component {
 public:
  static constexpr std::string_view kTypeName = "ShootBossUp";
  static constexpr int kSlowest = 3;
  static constexpr int kFastest = 4;

  float speed = 0.0f;

  static void describe(FieldList<ShootBossUp>& f);

  void first_frame() override;
  void every_frame() override;
};

}  // namespace torvund
