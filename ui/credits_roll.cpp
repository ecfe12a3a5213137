/*
 * Moves an object by speed times frame time: at speed 40, a 0.5 s frame adds 20, and the last step
 * is cut short at endY.
 */
#include "ui/credits_roll.hpp"

#include <algorithm>

#include "platform/runtime/engine.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

void CreditsRoll::describe(FieldList<CreditsRoll>& f) {
  f.add("speed", &CreditsRoll::speed).add("endY", &CreditsRoll::endY);
}

void CreditsRoll::every_frame() {
  SceneObject& o = object();
  Vec3 at = o.local_position();
  if (at.y >= endY) return;
  at.y = std::min(endY, at.y + speed * engine().time().delta_time());
  o.set_local_position(at);
}

}  // namespace torvund
