#include "pickups/leave_objects.hpp"

#include "platform/content/object_desc.hpp"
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
  const Quat rotation = fire.desc() != nullptr ? fire.desc()->rotation : Quat{};
  engine().instantiate(fire, object().position(), rotation);
  shootTime.start(now, shotInterval);
}

}  // namespace torvund
