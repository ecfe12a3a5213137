/*
 * Spawns copies of a template on a cooldown, at wherever this object is at that moment.
 */
#include "pickups/leave_objects.hpp"

#include "game_kit/spawn.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void LeaveObjects::describe(FieldList<LeaveObjects>& f) {
  f.add("fire", &LeaveObjects::fire)
      .add("shotInterval", &LeaveObjects::shotInterval)
      .add("shootTime", &LeaveObjects::shootTime);
}

void LeaveObjects::every_frame() {
  const float now = engine().time().time();
  if (!shootTime.ready(now)) return;
  spawn(engine(), fire, object().position());
  // Counted from this frame's time, so a long frame yields one copy, not several.
  shootTime.start(now, shotInterval);
}

}  // namespace torvund
