// The course of the motorcycle road on a small content folder of its own: things start at
// their time in their lane and come down it, solid until the row the course names, the clock
// stands still with the road, warnings come ahead of what they announce, scenery alternates
// sides, and a hovering thing leaves in a puff when its stay is over.

#include "level/road_course.hpp"

#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game_state/life_system.hpp"
#include "platform/content/content_error.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "tests/game_state/game_state_fixture.hpp"
#include "tests/support/expect_near.hpp"

namespace torvund::testing {
namespace {

using game_state::GameStage;
using game_state::TempContent;

// The course's lanes meet at (0, 2); the rider's row is at -3; things appear at height 1.5
// and stay solid down to -3.5.
class CourseContent : public TempContent {
 public:
  // The events are listed in the order 2, 1, 3 s, so sending them by time takes a sort. The rock's
  // box starts disabled: a solid rock means running code has switched it on.
  CourseContent() {
    write("project.json", R"({"build_order": ["course"], "layers": ["Default", "Player"]})");
    write("templates/Rock.json", R"({"name": "Rock", "tag": "SoftDamage",
      "components": [{"type": "BoxCollider", "size": [1, 1], "trigger": true, "enabled": false},
                     {"type": "AutoScalling", "Agrandar": true, "myScale": 1}],
      "children": [{"name": "Look", "rotation": 5}]})");
    write("templates/Post.json", R"({"name": "Post", "components": [{"type": "AutoScalling", "Agrandar": true}]})");
    write("templates/Lamp.json", R"({"name": "Lamp"})");
    write("templates/Glint.json", R"({"name": "Glint"})");
    write("templates/Puff.json", R"({"name": "Puff"})");
    write("scenes/course.json", R"({"objects": [
      {"name": "Heart_Torvund", "components": [{"type": "LifeSystem"}]},
      {"name": "Course", "components": [{"type": "RoadCourse",
        "vanishingPoint": [0, 2], "spawnY": 1.5, "laneY": -3, "solidUntilY": -3.5,
        "warning": "Glint", "warnAhead": 0.5, "vanish": "Puff",
        "props": ["Post"], "propLanes": [-9, 9], "propInterval": 0,
        "events": [
          {"at": 2, "spawn": "Rock", "lane": -2.5, "warn": true},
          {"at": 1, "spawn": "Rock", "lane": 0},
          {"at": 3, "spawn": "Lamp", "lane": 3, "hover": 0.5, "stay": 1}
        ]}]}
    ]})");
  }
};

class CourseStage {
 public:
  CourseStage() : stage_(content_.root()) { stage_.load("course"); }
  RoadCourse& course() { return stage_.on<RoadCourse>("Course"); }
  void frames(int n) { stage_.frames(n); }
  // Runs until `name` exists (or 10 s); returns the course clock then.
  float until(const std::string& name) {
    for (int f = 0; f < 600 && engine().find(name) == nullptr; ++f) frames(1);
    return course().clock;
  }
  Engine& engine() { return stage_.engine(); }
  SceneObject* find(const std::string& name) { return engine().find(name); }

 private:
  // Declared before stage_, since members are built in that order: the folder is written before
  // the stage takes its root, and it outlives the stage.
  CourseContent content_;
  GameStage stage_;
};

// Where the lane of `lane` is at height y.
float lane_x(float lane, float y) { return lane * (2.0f - y) / 5.0f; }

TEST(RoadCourse, ThingsComeAtTheirTimeInTheOrderOfTheirTimes) {
  CourseStage s;
  // The clock moves in steps of 1/60 s, so a thing due at 1 s may show one step off; the extra
  // 1e-4 takes up float rounding.
  EXPECT_NEAR(s.until("Rock(Clone)"), 1.0f, 1.0f / 60.0f + 1e-4f);
  EXPECT_EQ(s.course().events[0].at, 1.0f) << "sorted by time";
  EXPECT_NEAR(s.find("Rock(Clone)")->position().x, 0.0f, 1e-5f);
  EXPECT_EQ(s.course().next, 1);
}

TEST(RoadCourse, AThingStartsWhereItsLaneLeavesTheHorizonAndComesDownItSolidUntilItsRow) {
  CourseStage s;
  // 90 frames are 1.5 s: the timed rock of lane 0 is out and the one due at 2 s is not, so the
  // rock sent by hand is alone in lane -2.5.
  s.frames(60 * 2 - 30);
  s.course().send(s.engine().content().template_named("Rock"), -2.5f);
  SceneObject* rock = nullptr;
  // Both rocks bear the same name, so x tells them apart: lane 0 stays at 0, while lane -2.5
  // starts at -2.5 * 0.5 / 5 = -0.25.
  for (const auto& o : s.engine().world().objects())
    if (o->name() == "Rock(Clone)" && std::fabs(o->position().x) > 0.1f) rock = o.get();
  ASSERT_NE(rock, nullptr);
  const ObjectRef alive(rock);
  EXPECT_NEAR(rock->position().x, lane_x(-2.5f, 1.5f), 1e-4f);
  EXPECT_NEAR(rock->position().y, 1.5f, 1e-4f);
  // Turned so its own down runs toward (-2.5, -3), its child standing as the template had it.
  const Vec3 down = -rock->up();
  // The lane's direction is (-2.5, -5), from (0, 2) to (-2.5, -3). This cross product is zero when
  // down is parallel to it; the next check rules out the opposite way.
  EXPECT_NEAR(down.x * -5.0f - down.y * -2.5f, 0.0f, 1e-4f);
  EXPECT_LT(down.y, 0.0f);
  EXPECT_NEAR(std::remainder(rock->find_child("Look")->euler().z - 5.0f, 360.0f), 0.0f, 1e-3f);

  auto* box = rock->get<BoxCollider>();
  // A rock that is never solid leaves this at 10, and the check against -3 after the loop fails.
  float lowest_solid = 10.0f;
  float highest_harmless = -10.0f;
  for (int f = 0; f < 80 && alive; ++f) {
    s.frames(1);
    // The frame just run may have removed the rock, so the reference is asked again before the raw
    // pointer is used.
    if (!alive) break;
    const Vec3 p = rock->position();
    EXPECT_NEAR(p.x, lane_x(-2.5f, p.y), 1e-3f) << "on its lane, frame " << f;
    // A rock still growing is not solid yet and would put highest_harmless near the start height.
    // Growth goes by 0.06 a frame and ends at 1.02, so a scale above 1 means fully grown.
    if (rock->local_scale().x > 1.0f) {
      if (box->enabled())
        lowest_solid = std::min(lowest_solid, p.y);
      else
        highest_harmless = std::max(highest_harmless, p.y);
    }
  }
  EXPECT_LT(lowest_solid, -3.0f) << "still solid across the rider's row";
  EXPECT_GE(lowest_solid, -3.5f - 0.6f) << "within a frame's fall of its row";
  EXPECT_LE(highest_harmless, -3.5f);
}

struct StopCase {
  const char* name;
  const char* menu;  // nullptr: the hero dies
};

class RoadCourseStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(RoadCourseStops, TheClockStandsWhileTheRoadDoes) {
  CourseStage s;
  s.frames(30);
  SceneObject* menu = nullptr;
  if (GetParam().menu != nullptr) {
    menu = &s.engine().world().create(GetParam().menu);
  } else {
    LifeSystem::lifeNumbers = 0;
  }
  // The frame in which the stop comes may still move the clock, so it is read after two.
  s.frames(2);
  const float stopped = s.course().clock;
  // Two seconds of frames, well past the half second the first rock had left: a running clock
  // would have sent it.
  s.frames(120);
  EXPECT_EQ(s.course().clock, stopped);
  EXPECT_EQ(s.find("Rock(Clone)"), nullptr) << "nothing comes meanwhile";
  if (menu != nullptr) {
    s.engine().remove(menu);
  } else {
    LifeSystem::lifeNumbers = 3;
  }
  // A removed menu still stands until the end of the next frame, so the ride needs a few frames to
  // start again.
  s.frames(3);
  EXPECT_GT(s.course().clock, stopped);
  EXPECT_NEAR(s.until("Rock(Clone)"), 1.0f, 1.0f / 60.0f + 1e-4f) << "the ride picks up where it stopped";
}

INSTANTIATE_TEST_SUITE_P(Stops, RoadCourseStops,
                         ::testing::Values(StopCase{"Pause", "MenuPause(Clone)"},
                                           StopCase{"GameOver", "MenuGameOver(Clone)"}, StopCase{"Dead", nullptr}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RoadCourse, AWarningShowsInTheLaneAheadOfAWarnedThingOnly) {
  CourseStage s;
  const float warned = s.until("Glint(Clone)");
  // The rock's 2 s less the warnAhead of 0.5. A warning for the rock at 1 s would have ended the
  // wait at 0.5 s.
  EXPECT_NEAR(warned, 1.5f, 1.0f / 60.0f + 1e-4f) << "half a second before the rock at 2 s";
  const Vec3 at = s.find("Glint(Clone)")->position();
  EXPECT_NEAR(at.x, lane_x(-2.5f, 1.5f), 1e-4f);
  EXPECT_NEAR(at.y, 1.5f, 1e-4f);
  int glints = 0;
  // 200 frames carry the clock to about 4.8 s, past the lamp at 3 s. The count starts anew each
  // frame, so the check sees the glints left standing after the last one.
  for (int f = 0; f < 200; ++f) {
    s.frames(1);
    glints = 0;
    for (const auto& o : s.engine().world().objects()) glints += o->name() == "Glint(Clone)" && !o->removed();
  }
  EXPECT_EQ(glints, 1) << "the rock at 1 s and the lamp come unannounced";
}

TEST(RoadCourse, ScenerySwitchesSidesEveryInterval) {
  CourseStage s;
  s.course().propInterval = 0.25f;
  s.frames(1);
  std::vector<float> sides;
  std::set<std::uint64_t> seen;
  for (int f = 0; f < 60; ++f) {
    s.frames(1);
    for (const auto& o : s.engine().world().objects()) {
      // insert reports true just the first time an id comes up, so each post is noted once, in
      // order of appearance.
      if (o->name() == "Post(Clone)" && seen.insert(o->id()).second) sides.push_back(o->position().x);
    }
  }
  ASSERT_GE(sides.size(), 4u);
  for (std::size_t i = 0; i < sides.size(); ++i) EXPECT_EQ(sides[i] < 0.0f, i % 2 == 0) << i;
}

TEST(RoadCourse, AHoveringThingWaitsOverTheRoadThenLeavesInAPuff) {
  CourseStage s;
  EXPECT_NEAR(s.until("Lamp(Clone)"), 3.0f, 1.0f / 60.0f + 1e-4f);
  SceneObject* lamp = s.find("Lamp(Clone)");
  // A hovering thing takes its lane number as x directly; the slanted lane 3 would be at 0.9 at
  // this height.
  testing::expect_near(lamp->position(), {3.0f, 0.5f, 0.5f}, 1e-5f);
  EXPECT_NEAR(std::remainder(lamp->euler().z, 360.0f), 0.0f, 1e-4f) << "not turned to a lane";
  const ObjectRef alive(lamp);
  // The stay of 1 s is 60 frames, so the lamp is looked at one frame before that and one frame
  // after.
  s.frames(59);
  EXPECT_TRUE(alive);
  EXPECT_EQ(s.find("Puff(Clone)"), nullptr);
  s.frames(2);
  EXPECT_FALSE(alive);
  ASSERT_NE(s.find("Puff(Clone)"), nullptr);
  testing::expect_near(s.find("Puff(Clone)")->position(), {3.0f, 0.5f, 0.5f}, 1e-5f);
}

TEST(RoadCourse, AnEventWithoutATemplateIsAContentError) {
  TempContent content;
  content.write("project.json", R"({"build_order": ["bad"]})");
  content.write("scenes/bad.json", R"({"objects": [{"name": "Course", "components": [{"type": "RoadCourse",
    "events": [{"at": 1, "lane": 0}]}]}]})");
  GameStage stage(content.root());
  try {
    stage.load("bad");
    // Reached only when load throws nothing; an exception of another type passes the catch and
    // fails the test through gtest.
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("field 'events': [0]"), std::string::npos) << what;
    EXPECT_NE(what.find("needs a \"spawn\""), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace torvund::testing
