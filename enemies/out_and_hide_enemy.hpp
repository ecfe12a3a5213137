#pragma once

#include <string_view>

#include "platform/core/math.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The pop-up claw: `posXnew` above its hiding place while the hero is nearer than two units,
// back in hiding otherwise; it jumps between the two, with no motion in between.
class OutAndHideEnemy : public Component {
 public:
  static constexpr std::string_view kTypeName = "OutAndHideEnemy";
  static constexpr float kReach = 2.0f;

  float posXnew = 1.0f;
  Ref<Body> Claw;
  Vec2 CurrentPos{};
  Vec2 OutEnemy{};
  ObjectRef Player;
  float Dist = 0.0f;

  static void describe(FieldList<OutAndHideEnemy>& f);

  void created() override;
  void first_frame() override;
  void every_frame() override;
};

}  // namespace torvund
