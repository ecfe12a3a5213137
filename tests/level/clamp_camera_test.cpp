// The main camera, frame by frame: where it sits for each target and limit, its clear mode,
// the boss arena, two heroes, the motorcycle stage and the quake.
#include "level/clamp_camera.hpp"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/level/camera_stage.hpp"
#include "tests/support/expect_near.hpp"

namespace torvund {
namespace {

using testing::expect_near;
using testing::camera::CameraStage;

// One row of the limits table: where the hero is put and where the camera must then be. PrintTo is
// a friend so that GoogleTest finds it by argument lookup and prints the name instead of raw
// bytes.
struct FollowCase {
  const char* name;
  friend void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
  Vec3 hero;
  bool short_stage;  // the scene holds "LimitatorCam"
  Vec3 camera;
};

class CameraFollow : public ::testing::TestWithParam<FollowCase> {};

// The first frame runs with the hero at the origin, then the hero jumps and one more frame must
// bring the camera all the way. A camera that eased towards its target would still be short of it.
TEST_P(CameraFollow, SitsExactlyOnTheClampedHeroAtDepthMinusTen) {
  const FollowCase c = GetParam();
  // The marker has to go through the constructor: CameraStage makes markers before the camera,
  // whose set-up looks for them.
  CameraStage s(c.short_stage ? std::vector<std::string>{"LimitatorCam"} : std::vector<std::string>{});
  s.frames(1);
  s.hero->set_position(c.hero);
  s.frames(1);
  expect_near(s.camera_at(), c.camera, 1e-6f);
  expect_near(s.clamp->CamPos, c.camera, 1e-6f);
}

// Together the rows pin the ranges: x from -10 to 225, or to 13 when the short-stage marker
// exists, y from -0.3 to 24, and z fixed at -10. A hero at x 300 gives 225 on a normal stage and
// 13 on a short one, while 12.5 lies inside both and passes unchanged. The names double as test
// names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Limits, CameraFollow,
                         ::testing::Values(FollowCase{"PastTheRightLimit", {300, 2, 0}, false, {225, 2, -10}},
                                           FollowCase{"ShortStage", {300, 2, 0}, true, {13, 2, -10}},
                                           FollowCase{"ShortStageInside", {12.5f, 2, 0}, true, {12.5f, 2, -10}},
                                           FollowCase{"PastTheLeftLimit", {-50, 2, 0}, false, {-10, 2, -10}},
                                           FollowCase{"BelowTheFloor", {5, -5, 0}, false, {5, -0.3f, -10}},
                                           FollowCase{"AboveTheTop", {5, 40, 0}, false, {5, 24, -10}},
                                           FollowCase{"DepthOfTheHeroIgnored", {5, 3, 7}, false, {5, 3, -10}},
                                           FollowCase{"Inside", {100.25f, 10, -3}, false, {100.25f, 10, -10}}),
                         [](const auto& p) { return std::string(p.param.name); });

// The path stays inside the limits, with x up to 20.3 and y between 1 and 4, so clamping cannot
// hide a lag. Every fourth step drops y from 4 to 1, which vertical smoothing would not follow in
// one frame.
TEST(CameraFollow, FollowsEveryFrameWithoutSmoothing) {
  CameraStage s;
  for (int f = 0; f < 30; ++f) {
    const Vec3 at{static_cast<float>(f) * 0.7f, 1.0f + static_cast<float>(f % 4), 0.0f};
    s.hero->set_position(at);
    s.frames(1);
    expect_near(s.camera_at(), {at.x, at.y, -10.0f}, 1e-6f);
  }
}

struct ClearCase {
  const char* name;
  friend void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }
  bool graveyard;  // the scene holds "Contador"
  Camera::Clear clear;
};

class CameraClear : public ::testing::TestWithParam<ClearCase> {};

// No frame is run before the check: the clear mode has to be settled while ClampCamera is being
// added, not on its first update.
TEST_P(CameraClear, GraveyardCameraKeepsWhatTheCountdownCameraDrew) {
  CameraStage s(GetParam().graveyard ? std::vector<std::string>{"Contador"} : std::vector<std::string>{});
  EXPECT_EQ(s.camera->clear, GetParam().clear) << "set when the camera is created";
}

INSTANTIATE_TEST_SUITE_P(Scenes, CameraClear,
                         ::testing::Values(ClearCase{"graveyard", true, Camera::Clear::depth_only},
                                           ClearCase{"elsewhere", false, Camera::Clear::solid_color}),
                         [](const auto& i) { return std::string(i.param.name); });

// The order matters: the clear mode is set before ClampCamera is added, as content would do it, so
// the component's set-up has the last word.
TEST(CameraClear, ContentDepthOnlyIsSetBackToSolidOutsideTheGraveyard) {
  testing::Stage fx;
  auto& cam_object = fx.make("Main Camera");
  auto& camera = cam_object.add<Camera>();
  camera.clear = Camera::Clear::depth_only;
  cam_object.add<ClampCamera>();
  EXPECT_EQ(camera.clear, Camera::Clear::solid_color);
}

TEST(CameraTwoHeroes, FollowsTheMidpointWhileTheSecondHeroPlays) {
  CameraStage s({}, {0, 0, 0});
  auto& second = s.make("Torvund_player2(Clone)");
  second.set_position({10, 0, 0});
  auto& middle = s.make("MiddlePointObject(Clone)");
  // The true midpoint of the two heroes would be (5, 0). Height 1 shows that the camera reads this
  // object's position and does not work out a midpoint itself.
  middle.set_position({5, 1, 0});
  s.frames(1);
  expect_near(s.camera_at(), {5, 1, -10});
  EXPECT_EQ(s.clamp->player(), &middle);

  s.engine().remove(&second);
  s.frames(1);  // removed at the end of this frame
  // The camera needs a frame that starts without the second hero. The midpoint object is still in
  // the scene, so it is the second hero's absence that sends the camera back.
  s.frames(1);
  // Back on the hero once the second one is gone.
  expect_near(s.camera_at(), {0, 0, -10});
}

// With the second hero present and no midpoint object, the camera must take neither the hero's new
// x of 30 nor the computed middle of 20, but keep its last place.
TEST(CameraTwoHeroes, HoldsWhileTheMidpointIsNotThereYet) {
  CameraStage s({}, {2, 1, 0});
  s.frames(1);
  s.make("Torvund_player2(Clone)").set_position({10, 0, 0});
  s.hero->set_position({30, 3, 0});
  s.frames(3);
  // No jump to one hero for the frames before the midpoint exists.
  expect_near(s.camera_at(), {2, 1, -10});
}

TEST(CameraBossArena, HoldsOnTheClampedArenaPointWhileTheHeroMoves) {
  CameraStage s({"SwitchCameraBoos"}, {10, 2, 0});
  // Moved after the camera was created, so the camera must read the point's position later than
  // its set-up. Clamping then turns (400, 30) into (225, 24), and the point's depth 5 is ignored.
  s.engine().find("SwitchCameraBoos")->set_position({400, 30, 5});
  s.frames(1);
  expect_near(s.camera_at(), {10, 2, -10});
  // Called by name, the way an operation is reached without knowing the component's type; a false
  // result would mean that the name is not known.
  ASSERT_TRUE(s.clamp->call_operation("SwitchCamBoss"));
  EXPECT_FALSE(s.clamp->CamHero);
  EXPECT_TRUE(s.clamp->InBossBattle);
  for (int f = 0; f < 10; ++f) {
    s.hero->set_position({10.0f + static_cast<float>(f), 2, 0});
    s.frames(1);
    expect_near(s.camera_at(), {225, 24, -10});
  }
}

// The switch still ends the following: the hero goes to (50, 5), inside the limits, and the camera
// does not go along.
TEST(CameraBossArena, WithoutAnArenaPointTheCameraStaysWhereItWas) {
  CameraStage s({}, {10, 2, 0});
  s.frames(1);
  s.clamp->SwitchCamBoss();
  s.hero->set_position({50, 5, 0});
  s.frames(5);
  expect_near(s.camera_at(), {10, 2, -10});
}

// The motorcycle stage: no hero on foot, a rider "PlayerMoto" on a road the scene frames.
TEST(CameraMotorcycleStage, HoldsWhereTheSceneFramedTheRoadAndStillQuakes) {
  // The empty hero name makes CameraStage skip the hero, so s.hero stays null and must not be used
  // in this test.
  CameraStage s({"PlayerMoto"}, {}, "", {3, 1.5f, -10});
  SceneObject* rider = s.engine().find("PlayerMoto");
  s.frames(1);
  rider->set_position({40, 0, 0});
  s.frames(10);
  expect_near(s.camera_at(), {3, 1.5f, -10}, 1e-6f);

  s.clamp->shake = true;  // a tree hit
  float highest = 1.5f;
  for (int f = 0; f < 60; ++f) {
    s.frames(1);
    EXPECT_GE(s.camera_at().y, 1.5f);
    // The jolt is at most the height divided by the quake's divisor, which never goes below 1: 1.5
    // + 1.5 / 1 = 3.
    EXPECT_LE(s.camera_at().y, 3.0f + 1e-5f);
    EXPECT_EQ(s.camera_at().x, 3.0f);
    highest = std::max(highest, s.camera_at().y);
  }
  // Passing 2.0 takes a jolt of more than 0.5, a third of the framed height.
  EXPECT_GT(highest, 2.0f) << "the quake shows";
  s.clamp->shake = false;
  s.frames(1);
  expect_near(s.camera_at(), {3, 1.5f, -10}, 1e-6f);  // no drift left behind
}

// With neither hero nor rider even the quake is skipped. The zero tolerance and the depth of -4
// also show that z is not pulled to -10.
TEST(CameraMotorcycleStage, SceneWithoutAnyRiderLeavesTheCameraAlone) {
  CameraStage s({}, {}, "", {3, 1.5f, -4});
  s.clamp->shake = true;
  s.frames(20);
  expect_near(s.camera_at(), {3, 1.5f, -4}, 0.0f);
}

// The jolt is a share of the camera's height, so at height 0 it is 0 whatever the divisor. The
// final check on the divisor proves that the quake was running and not merely skipped.
TEST(CameraQuake, AtHeightZeroTheCameraDoesNotMove) {
  CameraStage s({}, {5, 0, 0});
  s.clamp->shake = true;
  for (int f = 0; f < 200; ++f) {
    s.frames(1);
    ASSERT_EQ(s.camera_at().y, 0.0f) << "frame " << f;
    ASSERT_EQ(s.camera_at().x, 5.0f);
  }
  EXPECT_EQ(s.clamp->quake_value(), 1.0f) << "the quake itself ran";
}

// The divisor starts at 2 and drops by 0.01 a frame down to 1, so the largest possible jolt grows
// from half the height to all of it. At height 4 that is 2 units at first and 4 from the hundredth
// drop on.
TEST(CameraQuake, JoltScalesWithHeightAndGrowsFromHalfToFullOverAHundredFrames) {
  constexpr float kHeight = 4.0f;
  CameraStage s({}, {5, kHeight, 0});
  s.frames(1);
  s.clamp->shake = true;
  float early_highest = kHeight;
  float late_highest = kHeight;
  for (int f = 1; f <= 200; ++f) {
    // Read before the frame, because the frame lowers it: frame 1 jolts with 2 and leaves 1.99
    // behind.
    const float divisor = s.clamp->quake_value();  // in force for this frame's jolt
    s.frames(1);
    const float y = s.camera_at().y;
    ASSERT_GE(y, kHeight) << "upward at a positive height, frame " << f;
    ASSERT_LE(y, kHeight + kHeight / divisor + 1e-5f) << "frame " << f;
    EXPECT_NEAR(s.clamp->quake_value(), std::max(1.0f, 2.0f - 0.01f * static_cast<float>(f)), 1e-4f);
    // Up to frame 20 the divisor is still at least 1.81, so the jolt stays under 4 / 1.81, about
    // 2.21, and y under 6.21. That fits below the 6.4 checked after the loop.
    if (f <= 20) early_highest = std::max(early_highest, y);
    if (f > 100) late_highest = std::max(late_highest, y);
  }
  EXPECT_LE(early_highest, kHeight * 1.6f);
  EXPECT_GT(late_highest, kHeight * 1.8f) << "a full-height jolt once the divisor reached 1";

  s.clamp->shake = false;
  s.frames(1);
  EXPECT_EQ(s.clamp->quake_value(), 2.0f) << "reset on the first frame without quake";
  expect_near(s.camera_at(), {5, kHeight, -10}, 1e-6f);
}

// The jolt takes the sign of the height. From -0.3 it reaches down by at most another 0.3, to
// -0.6, even past the floor limit, so the quake is added after clamping.
TEST(CameraQuake, BelowZeroTheJoltPointsDown) {
  CameraStage s({}, {5, -5, 0});  // clamped to -0.3
  s.clamp->shake = true;
  for (int f = 0; f < 150; ++f) {
    s.frames(1);
    ASSERT_LE(s.camera_at().y, -0.3f + 1e-6f);
    ASSERT_GE(s.camera_at().y, -0.6f - 1e-6f);
  }
}

// Each pass builds and destroys its own stage. The heights are compared exactly, so the second run
// must not depend on random state left over from the first.
TEST(CameraQuake, SameSeedShakesTheSameWay) {
  std::vector<float> runs[2];
  for (auto& ys : runs) {
    CameraStage s({}, {5, 3, 0});
    s.clamp->shake = true;
    for (int f = 0; f < 30; ++f) {
      s.frames(1);
      ys.push_back(s.camera_at().y);
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace torvund
