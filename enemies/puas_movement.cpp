#include "enemies/puas_movement.hpp"

#include "game_kit/tags.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void PuasMovement::describe(FieldList<PuasMovement>& f) {
  f.add("PlatDirection", &PuasMovement::PlatDirection).add("movement", &PuasMovement::movement);
}

void PuasMovement::every_frame() {
  movement = {0.0f, PlatDirection ? kSpeed : -kSpeed};
  SceneObject& self = object();
  const Vec2 step = movement * engine().time().delta_time();
  self.translate(self.rotation().rotate({step.x, step.y, 0.0f}));
}

void PuasMovement::contact_begin(const Contact& c) {
  if (c.other != nullptr && c.other->compare_tag(tags::kSuelo)) PlatDirection = !PlatDirection;
}

// Spikes the hero can fall into and climb out of are a trigger; they turn at the ground all
// the same.
void PuasMovement::trigger_begin(const TriggerContact& c) {
  if (c.other != nullptr && c.other->compare_tag(tags::kSuelo)) PlatDirection = !PlatDirection;
}

}  // namespace torvund
