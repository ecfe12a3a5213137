// The motorcycle road and the things that come at the viewer along it, frame by frame around
// the pause and game-over menus and the hero's death.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_state/life_system.hpp"
#include "level/auto_scalling.hpp"
#include "level/camino_stage.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/support/expect_near.hpp"
#include "tests/support/stage.hpp"

namespace torvund {
namespace {

using testing::Stage;

enum class Stop { pause_menu, game_over_menu, hero_dead };

struct StopCase {
  const char* name;
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
  Stop stop;
};

// "Heart_Torvund" with its life system, made first as in a stage, then the road.
struct RoadStage : Stage {
  SceneObject& heart = make("Heart_Torvund");
  LifeSystem& lives = heart.add<LifeSystem>();
  SceneObject* menu = nullptr;

  void stop(Stop s) {
    if (s == Stop::hero_dead) {
      LifeSystem::lifeNumbers = 0;
    } else {
      menu = &make(s == Stop::pause_menu ? "MenuPause(Clone)" : "MenuGameOver(Clone)");
    }
  }
  // The menu goes at the end of the next frame; a hero brought back is alive from the next.
  void resume(Stop s) {
    if (s == Stop::hero_dead) {
      LifeSystem::lifeNumbers = 3;
    } else {
      engine().remove(menu);
    }
  }
};

class RoadAroundMenus : public ::testing::TestWithParam<StopCase> {};

TEST_P(RoadAroundMenus, StepsOnTheFirstFrameOfTheStopAndAgainFromTheSecondFrameAfter) {
  const Stop stop = GetParam().stop;
  RoadStage s;
  auto& road = s.make("Road");
  auto& renderer = road.add<SpriteRenderer>();
  auto& camino = road.add<CaminoStage>();

  std::vector<float> moved;  // how far the road moved in each frame
  auto frame = [&] {
    const float before = camino.rollroad;
    s.frames(1);
    moved.push_back(before - camino.rollroad);
    testing::expect_near(renderer.material(0).offset, {0.0f, camino.rollroad}, 0.0f);
  };
  frame();
  frame();
  s.stop(stop);
  frame();  // the first frame of the stop
  frame();
  frame();
  if (stop == Stop::hero_dead) {
    s.resume(stop);
    frame();  // alive again: the road looks once more before it moves
  } else {
    s.resume(stop);
    frame();  // the menu still stands in this frame and goes at its end
    frame();  // gone: the speed comes back for the next frame
  }
  frame();
  frame();

  const std::vector<float> expected = stop == Stop::hero_dead
                                          ? std::vector<float>{0.08f, 0.08f, 0.08f, 0, 0, 0, 0.08f, 0.08f}
                                          : std::vector<float>{0.08f, 0.08f, 0.08f, 0, 0, 0, 0, 0.08f, 0.08f};
  ASSERT_EQ(moved.size(), expected.size());
  for (std::size_t i = 0; i < moved.size(); ++i) EXPECT_NEAR(moved[i], expected[i], 1e-5f) << "frame " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Stops, RoadAroundMenus,
                         ::testing::Values(StopCase{"PauseMenu", Stop::pause_menu},
                                           StopCase{"GameOverMenu", Stop::game_over_menu},
                                           StopCase{"HeroDead", Stop::hero_dead}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Road, ScrollsItsTextureAlongVByAFixedStepPerFrameWhateverTheTimeScale) {
  RoadStage s;
  auto& road = s.make("Road");
  road.add<SpriteRenderer>();
  auto& camino = road.add<CaminoStage>();
  s.engine().time().set_time_scale(0.5f);
  s.frames(100);
  EXPECT_NEAR(camino.rollroad, -8.0f, 1e-3f) << "per frame, not per second";
}

// --- approaching objects -------------------------------------------------------------------

struct ApproachStage : RoadStage {
  SceneObject& thing = make("Boulder");
  BoxCollider& collider = thing.add<BoxCollider>(Vec2{1, 1}, true);
  AutoScalling* scaling = nullptr;

  ApproachStage(bool grow, float target, Vec3 scale, float z) {
    collider.set_enabled(false);
    thing.set_local_scale(scale);
    thing.set_local_position({0, 2, z});
    scaling = &thing.add<AutoScalling>();
    scaling->Agrandar = grow;
    scaling->myScale = target;
  }
};

struct ScaleCase {
  const char* name;
  friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
  bool grow;
  Vec3 start;
  float target;
  int steps;
  float final_scale;
};

class ApproachScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ApproachScale, TakesOneStepOfSixHundredthsAFrameAndStopsJustPastTheTarget) {
  const ScaleCase c = GetParam();
  ApproachStage s(c.grow, c.target, c.start, 500.0f);
  int changes = 0;  // a growing object's first frame sets it to 0 and takes the first step
  for (int f = 0; f < 40; ++f) {
    const Vec3 before = s.thing.local_scale();
    s.frames(1);
    const Vec3 after = s.thing.local_scale();
    if (after.x != before.x) ++changes;
    EXPECT_EQ(after.x, after.y);
    EXPECT_EQ(after.z, c.grow ? 0.0f : c.start.z) << "depth scale untouched";
  }
  EXPECT_EQ(changes, c.steps);
  EXPECT_NEAR(s.thing.local_scale().x, c.final_scale, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Targets, ApproachScale,
                         ::testing::Values(ScaleCase{"GrowToOne", true, {1, 1, 1}, 1.0f, 17, 1.02f},
                                           ScaleCase{"GrowToHalf", true, {1, 1, 1}, 0.5f, 9, 0.54f},
                                           ScaleCase{"ShrinkToOne", false, {2, 2, 1}, 1.0f, 17, 0.98f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Approach, FallsTowardTheViewerEverFaster) {
  ApproachStage s(true, 1.0f, {1, 1, 1}, 500.0f);
  s.frames(10);
  // After n frames: z -= 0.05 (1 + ... + n), y -= 0.005 (1 + ... + n).
  testing::expect_near(s.thing.local_position(), {0.0f, 2.0f - 0.275f, 500.0f - 2.75f}, 1e-3f);
}

TEST(Approach, MovesAlongItsOwnAxes) {
  ApproachStage s(true, 1.0f, {1, 1, 1}, 500.0f);
  s.thing.set_local_euler({0, 0, 90});  // its up is the world's left
  s.frames(10);
  testing::expect_near(s.thing.local_position(), {0.275f, 2.0f, 500.0f - 2.75f}, 1e-3f);
}

TEST(Approach, SolidWhileBigAndAheadThenRemovedSoonAfterItPasses) {
  ApproachStage s(true, 1.0f, {1, 1, 1}, 20.0f);
  const ObjectRef thing(&s.thing);
  std::vector<bool> solid;
  int passed_at = 0;
  for (int f = 1; f <= 28; ++f) {
    s.frames(1);
    solid.push_back(s.collider.enabled());
    if (s.thing.local_position().z <= 1.0f && passed_at == 0) passed_at = f;
  }
  // Scale 0.96 on frame 16; local z 20 - 0.025 n (n + 1) drops to 1 or below on frame 28.
  EXPECT_FALSE(solid[13]) << "still small on frame 14";
  for (int f = 16; f <= 27; ++f) EXPECT_TRUE(solid[static_cast<std::size_t>(f - 1)]) << "frame " << f;
  EXPECT_EQ(passed_at, 28);
  EXPECT_FALSE(solid[27]) << "not solid once it has passed";

  s.frames(47);  // up to 0.8 s after frame 28
  EXPECT_TRUE(thing) << "still there just before 0.8 s";
  s.frames(1);
  EXPECT_FALSE(thing) << "removed 0.8 s after it passed";
}

class ApproachAroundMenus : public ::testing::TestWithParam<StopCase> {};

TEST_P(ApproachAroundMenus, HoldsStillWhileTheGameStands) {
  ApproachStage s(true, 1.0f, {1, 1, 1}, 500.0f);
  s.frames(5);
  s.stop(GetParam().stop);
  s.frames(1);  // the life system may see the death first in this frame
  const Vec3 scale = s.thing.local_scale();
  const Vec3 at = s.thing.local_position();
  s.frames(30);
  EXPECT_EQ(s.thing.local_scale(), scale);
  EXPECT_EQ(s.thing.local_position(), at);
}

INSTANTIATE_TEST_SUITE_P(Stops, ApproachAroundMenus,
                         ::testing::Values(StopCase{"PauseMenu", Stop::pause_menu},
                                           StopCase{"GameOverMenu", Stop::game_over_menu},
                                           StopCase{"HeroDead", Stop::hero_dead}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace torvund
