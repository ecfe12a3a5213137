/*
 * Takes only x from the target each frame and sets depth to 0; without a target it stays put.
 */
#include "hero/horizontal_follow_shadow.hpp"

namespace torvund {

void HorizontalFollowShadow::describe(FieldList<HorizontalFollowShadow>& f) {
  f.add("Target", &HorizontalFollowShadow::Target);
}

void HorizontalFollowShadow::every_frame() {
  const SceneObject* target = Target.get();
  if (target == nullptr) return;
  object().set_position({target->position().x, object().position().y, 0.0f});
}

}  // namespace torvund
