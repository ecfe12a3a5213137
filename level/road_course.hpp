#pragma once

#include <string_view>
#include <vector>

#include "game_state/life_system.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// One thing that comes down the road: at `at` seconds of riding a copy of `spawn` starts in
// its lane. `lane` is where the lane crosses the rider's row (x at the course's laneY). With
// `hover` the copy does not come along the road but waits over it at that height, for `stay`
// seconds (0: for good). `warn` shows the course's warning in the lane ahead of it.
struct RoadEvent {
  float at = 0.0f;
  TemplateRef spawn;
  float lane = 0.0f;
  bool warn = false;
  bool hovers = false;
  float hover = 0.0f;
  float stay = 0.0f;
};

template <>
struct FieldTraits<RoadEvent> : ValueFieldTraits<RoadEvent> {
  static constexpr const char* name = "road event {\"at\", \"spawn\", \"lane\", \"warn\", \"hover\", \"stay\"}";
  static RoadEvent parse(const Json& j, PrepareContext& ctx);
  static Json dump(const RoadEvent& e);
};

// The course of the motorcycle road: what comes at the rider and when, counted in seconds of
// riding, which stand still while the road does (the rider dead, the pause or game-over menu
// up), so a continue picks the ride up where it stopped.
//
// Things that come along the road (they carry AutoScalling, which grows them out of nothing
// and brings them down toward the viewer along their own down) start where their lane leaves
// the horizon, at height spawnY on the line from vanishingPoint through (lane, laneY), turned
// so that their own down runs along that line; their children are turned back upright. Their
// depth is set so that they stay solid until they have come down to solidUntilY: AutoScalling
// brings a thing 10 units nearer for every unit it comes down, and makes it harmless once its
// depth is 1 or less. A warned thing has `warning` shown where it will appear, warnAhead
// seconds before. A thing with a RoadsideProp is instead carried by the `road` floor from its
// far edge, passing the rider's row at its lane. Scenery `props` come down the outer lanes
// propLanes (left, right) every propInterval seconds, one side then the other, taking the list
// in turn. A
// hovering thing is placed unturned at (lane, hover) and, when its stay is over, leaves in a
// puff of `vanish`.
class RoadCourse : public Component {
 public:
  static constexpr std::string_view kTypeName = "RoadCourse";
  // How much nearer AutoScalling brings a thing for each unit it sinks.
  static constexpr float kDepthPerDrop = 10.0f;
  static constexpr float kHarmlessDepth = 1.0f;

  std::vector<RoadEvent> events;
  Vec2 vanishingPoint{0.0f, 2.4f};
  float spawnY = 1.9f;
  float laneY = -3.2f;
  float solidUntilY = -4.0f;
  TemplateRef warning;
  float warnAhead = 0.7f;
  std::vector<TemplateRef> props;
  Vec2 propLanes{-8.5f, 8.5f};
  float propInterval = 0.5f;
  TemplateRef vanish;
  ObjectRef road;      // the road floor that carries RoadsideProps
  float clock = 0.0f;  // seconds ridden
  int next = 0;        // the next event to come

  static void describe(FieldList<RoadCourse>& f);

  void first_frame() override;
  void every_frame() override;

  // Where a thing of `lane` starts, its turn (degrees) and its depth.
  struct Start {
    Vec3 at;
    float degrees = 0.0f;
  };
  Start start_of(float lane) const;
  // Copies `what` into the lane as the course does; null for an empty template.
  SceneObject* send(const TemplateRef& what, float lane);

 private:
  bool held() const;
  void place(const RoadEvent& e);

  struct Hovering {
    ObjectRef thing;
    float leaves_at = 0.0f;
  };
  std::vector<Hovering> hovering_;
  std::size_t next_warning_ = 0;
  int props_sent_ = 0;
  float next_prop_at_ = 0.0f;
  Ref<LifeSystem> c_LifeSystem;
};

}  // namespace torvund
