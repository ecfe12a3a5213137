/*
 * Runs a timed course of things coming down a road. The events are parsed from JSON, sorted on the
 * first frame and then used up by every_frame through two cursors, one for warnings and one for
 * the things themselves. place and send create the copies, and start_of turns a lane into a
 * position, an angle and a depth. Scenery and the removal of hovering things go by the same clock.
 */
#include "level/road_course.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game_kit/well_known.hpp"
#include "level/roadside_prop.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

constexpr float kHoverDepth = 0.5f;

}  // namespace

RoadEvent FieldTraits<RoadEvent>::parse(const Json& j, PrepareContext& ctx) {
  if (!j.is_object()) field_type_error(name, j);
  RoadEvent e;
  for (const auto& [key, v] : j.items()) {
    try {
      if (key == "at") {
        e.at = FieldTraits<float>::parse(v, ctx);
      } else if (key == "spawn") {
        e.spawn = FieldTraits<TemplateRef>::parse(v, ctx);
      } else if (key == "lane") {
        e.lane = FieldTraits<float>::parse(v, ctx);
      } else if (key == "warn") {
        e.warn = FieldTraits<bool>::parse(v, ctx);
      } else if (key == "hover") {
        // The key's presence sets the flag, so a height of 0 still makes a hovering event.
        e.hovers = true;
        e.hover = FieldTraits<float>::parse(v, ctx);
      } else if (key == "stay") {
        e.stay = FieldTraits<float>::parse(v, ctx);
      } else {
        throw FieldError("unknown road event key '" + key + "'");
      }
    } catch (const FieldError& error) {
      throw FieldError("'" + key + "': " + error.what());
    }
  }
  if (!e.spawn) throw FieldError("a road event needs a \"spawn\" template");
  return e;
}

Json FieldTraits<RoadEvent>::dump(const RoadEvent& e) {
  Json j{{"at", e.at}, {"spawn", FieldTraits<TemplateRef>::dump(e.spawn)}, {"lane", e.lane}};
  if (e.warn) j["warn"] = true;
  // Goes by the flag, not the height, so a hover at 0 survives a dump and a parse.
  if (e.hovers) j["hover"] = e.hover;
  if (e.stay > 0.0f) j["stay"] = e.stay;
  return j;
}

void RoadCourse::describe(FieldList<RoadCourse>& f) {
  f.add("events", &RoadCourse::events)
      .add("vanishingPoint", &RoadCourse::vanishingPoint)
      .add("spawnY", &RoadCourse::spawnY)
      .add("laneY", &RoadCourse::laneY)
      .add("solidUntilY", &RoadCourse::solidUntilY)
      .add("warning", &RoadCourse::warning)
      .add("warnAhead", &RoadCourse::warnAhead)
      .add("props", &RoadCourse::props)
      .add("propLanes", &RoadCourse::propLanes)
      .add("propInterval", &RoadCourse::propInterval)
      .add("vanish", &RoadCourse::vanish)
      .add("road", &RoadCourse::road)
      .add("clock", &RoadCourse::clock)
      .add("next", &RoadCourse::next);
}

void RoadCourse::first_frame() {
  // Content may list the course in any order; it runs by time, ties in the order given.
  std::stable_sort(events.begin(), events.end(), [](const RoadEvent& a, const RoadEvent& b) { return a.at < b.at; });
  c_LifeSystem = find(engine(), known::kHeart);
  // clock is a described field and may not start at 0. Starting from it sends the first prop at
  // once and owes none for earlier time.
  next_prop_at_ = clock;
}

bool RoadCourse::held() const {
  const LifeSystem* lives = c_LifeSystem.get();
  return (lives != nullptr && lives->Dead) || exists(engine(), known::kPauseMenu) ||
         exists(engine(), known::kGameOverMenu);
}

RoadCourse::Start RoadCourse::start_of(float lane) const {
  const Vec2 v = vanishingPoint;
  const Vec2 foot{lane, laneY};
  const float height = v.y - laneY;
  // A course whose rider's row is not below its vanishing point has no lanes to speak of.
  if (!(height > 0.0f)) return {{lane, spawnY, kHarmlessDepth}, 0.0f};
  const Vec2 along = foot - v;
  // With the default fields and lane 5.6, height is 5.6 and along is (5.6, -5.6). The thing then
  // starts at (0.5, 1.9) and passes solidUntilY at (6.4, -4).
  const Vec2 from = v + along * ((v.y - spawnY) / height);
  const Vec2 until = v + along * ((v.y - solidUntilY) / height);
  const Vec2 down = along.normalized();
  // The angle is measured from straight down: lane 0 gives 0 by default, and lane 5.6 gives 45
  // degrees.
  const float degrees = std::atan2(down.x, -down.y) * 180.0f / std::numbers::pi_v<float>;
  // For lane 5.6 the way down is about 8.34 units, so the depth starts near 84.4 and reaches 1 at
  // its end.
  const float depth = kHarmlessDepth + kDepthPerDrop * (until - from).length();
  return {{from.x, from.y, depth}, degrees};
}

SceneObject* RoadCourse::send(const TemplateRef& what, float lane) {
  const Start s = start_of(lane);
  SceneObject* copy = engine().instantiate(what, s.at, Quat::about_z(s.degrees));
  if (copy == nullptr) return nullptr;
  if (auto* prop = copy->get<RoadsideProp>(); prop != nullptr && road) {
    // Carried by the ground itself, from the far edge, passing the rider's row at `lane`.
    copy->set_rotation({});
    prop->road = road;
    prop->lateral = RoadsideProp::lateral_for(*road.get(), lane, laneY);
    prop->place();
    return copy;
  }
  const Quat back = Quat::about_z(-s.degrees);
  // The inverse turn goes on the left, next to the parent's, so the two cancel and the child's own
  // rotation is what remains.
  for (SceneObject* child : copy->children()) child->set_local_rotation(back * child->local_rotation());
  return copy;
}

void RoadCourse::place(const RoadEvent& e) {
  if (!e.hovers) {
    send(e.spawn, e.lane);
    return;
  }
  SceneObject* copy = engine().instantiate(e.spawn, {e.lane, e.hover, kHoverDepth});
  // A thing with no stay is not listed, so this component does not remove it.
  if (copy != nullptr && e.stay > 0.0f) hovering_.push_back({copy, clock + e.stay});
}

void RoadCourse::every_frame() {
  // Returning before the clock moves holds everything below, the stays of hovering things
  // included.
  if (held()) return;
  Engine& eng = engine();
  clock += eng.time().delta_time();

  // Warnings, in the order of the things they announce.
  while (next_warning_ < events.size()) {
    const RoadEvent& e = events[next_warning_];
    // Events that show no warning are stepped over, or the cursor would stop at them and hold back
    // those behind.
    if (!e.warn || e.hovers) {
      ++next_warning_;
      continue;
    }
    // Stopping here relies on the events being sorted by time. With warnAhead at 0.7, an event at
    // 10 is announced once the clock reaches 9.3.
    if (e.at - warnAhead > clock) break;
    const Start s = start_of(e.lane);
    eng.instantiate(warning, {s.at.x, s.at.y, 0.0f});
    ++next_warning_;
  }
  // A loop and not a single test, so events that share a time, or that one long frame has passed,
  // go out together.
  while (next < static_cast<int>(events.size()) && events[static_cast<std::size_t>(next)].at <= clock) {
    place(events[static_cast<std::size_t>(next)]);
    ++next;
  }
  if (!props.empty() && propInterval > 0.0f) {
    while (next_prop_at_ <= clock) {
      // Prop and side both follow the number sent: three props go first left, second right, third
      // left, then first right.
      const auto which = static_cast<std::size_t>(props_sent_) % props.size();
      send(props[which], props_sent_ % 2 == 0 ? propLanes.x : propLanes.y);
      ++props_sent_;
      // Stepping the due time instead of restarting from clock keeps the spacing even. If 0.5 is
      // due and the clock reads 1.2, the props for 0.5 and 1.0 both go out.
      next_prop_at_ += propInterval;
    }
  }
  for (auto it = hovering_.begin(); it != hovering_.end();) {
    SceneObject* thing = it->thing.get();
    if (thing != nullptr && clock < it->leaves_at) {
      ++it;
      continue;
    }
    // A thing that has already gone leaves no puff; its entry is just dropped.
    if (thing != nullptr) {
      eng.instantiate(vanish, thing->position());
      eng.remove(thing);
    }
    // erase returns the entry after the removed one, so the loop does not advance here as well.
    it = hovering_.erase(it);
  }
}

}  // namespace torvund
