#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// A projectile that flies level along its own -x axis at `speed` while gravity keeps pulling
// it: unturned it flies left, mirrored or turned half round about the vertical it flies
// right. It is gone once it touches the hero. Needs a dynamic body.
class BulletMovementUniform : public Component {
 public:
  static constexpr std::string_view kTypeName = "BulletMovementUniform";

  float speed = 5.0f;

  static void describe(FieldList<BulletMovementUniform>& f);

  void every_frame() override;
  void contact_begin(const Contact& c) override;
};

}  // namespace torvund
