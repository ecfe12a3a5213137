// The layered background: where it sits and how far each of its four layers slides, frame by
// frame, for the hero's speed and the conditions that hold it.
#include <array>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "level/parallax_scroll.hpp"
#include "tests/level/camera_stage.hpp"
#include "tests/support/expect_near.hpp"

namespace torvund {
namespace {

using testing::camera::CameraStage;

// Texture offset added per frame, farthest layer first. Over the 60 frames of a usual run they add
// up to 0.003, 0.006, 0.012 and 0.018.
constexpr std::array<float, 4> kSteps{0.00005f, 0.0001f, 0.0002f, 0.0003f};
constexpr int kFrames = 60;

// Camera, a running stand-in hero, and the background with four layer slots.
struct ParallaxStage : CameraStage {
  // Members are initialised in declaration order after the CameraStage base, so the background
  // must stay declared above the renderer that is added to it.
  SceneObject& background = make("Background");
  SpriteRenderer& renderer = background.add<SpriteRenderer>();
  ParallaxScroll* parallax = nullptr;
  Body* hero_body = nullptr;

  explicit ParallaxStage(float hero_speed, Vec3 hero_at = {20, 1, 0}, int slots = 4) : CameraStage({}, hero_at) {
    hero_body = &run_hero(hero_speed);
    // Asking for a material by index gives the renderer that slot, so slots sets how many layers
    // can be drawn. This happens before ParallaxScroll is added.
    for (int i = 0; i < slots; ++i) renderer.material(static_cast<std::size_t>(i));
    parallax = &background.add<ParallaxScroll>();
  }
  // Every layer's offset as a multiple of its own step per frame.
  std::array<float, 4> steps_taken() const {
    // roll counts layers from 1 and kSteps from 0. A roll(4) of 0.018 divided by 0.0003 gives 60
    // steps; a slide the other way gives a negative count.
    std::array<float, 4> out{};
    for (int k = 0; k < 4; ++k)
      out[static_cast<std::size_t>(k)] = parallax->roll(k + 1) / kSteps[static_cast<std::size_t>(k)];
    return out;
  }
  // Takes the total for the whole run, so callers multiply the steps per frame by kFrames. It
  // reads materials 0 to 3 and therefore needs a stage with four slots.
  void expect_steps(float n) const {
    const auto taken = steps_taken();
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(taken[k], n, 0.01f) << "layer " << k + 1;
      // Zero tolerance: the offset on the renderer must be exactly the value roll reports, with no
      // vertical slide.
      testing::expect_near(renderer.materials[k].offset, {parallax->roll(static_cast<int>(k) + 1), 0.0f}, 0.0f);
    }
  }
};

struct SpeedCase {
  const char* name;
  friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
  float speed;
  float steps;  // per frame, signed
};

class ParallaxSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(ParallaxSpeed, LayersSlideByFixedStepsOnlyAboveThreeUnitsASecond) {
  ParallaxStage s(GetParam().speed);
  s.frames(kFrames);
  s.expect_steps(GetParam().steps * kFrames);
}

// The limit of three is strict on both sides: 3.0 gives nothing, 3.01 a full step. Sprinting at 12
// gives the same step as 3.01, so above the limit speed sets the direction and not the amount.
INSTANTIATE_TEST_SUITE_P(Speeds, ParallaxSpeed,
                         ::testing::Values(SpeedCase{"Standing", 0.0f, 0.0f}, SpeedCase{"Walking", 2.0f, 0.0f},
                                           SpeedCase{"ExactlyThree", 3.0f, 0.0f},
                                           SpeedCase{"JustOverThree", 3.01f, 1.0f}, SpeedCase{"Sprinting", 12.0f, 1.0f},
                                           SpeedCase{"ExactlyThreeLeft", -3.0f, 0.0f},
                                           SpeedCase{"JustOverThreeLeft", -3.01f, -1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// 0.0003 / 0.00005 is 6. The hero must run faster than three here, or roll(1) would stay 0 and the
// division would mean nothing.
TEST(ParallaxSpeed, NearestLayerSlidesSixTimesAsFastAsTheFarthest) {
  ParallaxStage s(5.0f);
  s.frames(kFrames);
  EXPECT_NEAR(s.parallax->roll(4) / s.parallax->roll(1), 6.0f, 1e-3f);
}

TEST(ParallaxPlacement, SitsAtTheCameraXAtAFixedHeightAndDepth) {
  // The hero's height of 7 must not show in the background, which stays at height 2 and depth 11.
  ParallaxStage s(0.0f, {40, 7, 0});
  s.frames(1);
  testing::expect_near(s.background.position(), {40, 2, 11}, 1e-6f);
  // 300 lies past the camera's right limit, so the background is expected at 225, where the camera
  // stops, and within a single frame.
  s.hero->set_position({300, 7, 0});
  s.frames(1);
  testing::expect_near(s.background.position(), {225, 2, 11}, 1e-6f);
}

enum class Hold { slow_motion, paused, boss_fight, near_right_limit, near_left_limit };

struct HoldCase {
  const char* name;
  friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
  Hold hold;
  Vec3 hero_at;
};

class ParallaxHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(ParallaxHold, LayersStandStillButTheBackgroundKeepsToTheCamera) {
  const HoldCase c = GetParam();
  // Five units a second would slide the layers if nothing held them, so a zero result comes from
  // the hold. In the left-limit case the hero runs left, into the limit and not away from it.
  ParallaxStage s(c.hold == Hold::near_left_limit ? -5.0f : 5.0f, c.hero_at);
  // Unheld, this would move the far layer by -0.06 in 60 frames, or -1200 of its own steps, far
  // outside the tolerance.
  s.parallax->autoSky = 0.001f;  // the drift holds too
  if (c.hold == Hold::slow_motion) s.engine().time().set_time_scale(0.5f);
  if (c.hold == Hold::paused) s.engine().time().set_time_scale(0.0f);
  if (c.hold == Hold::boss_fight) {
    s.make("SwitchCameraBoos").set_position({30, 3, 0});
    s.clamp->SwitchCamBoss();
  }
  s.frames(kFrames);
  s.expect_steps(0.0f);
  // Compared with the camera itself because the cases leave it in different places.
  EXPECT_EQ(s.background.position().x, s.camera_at().x);
}

// The limit cases start 1.5 units inside their limits. The other three start at 20, far from both,
// so the time scale or the boss fight alone holds them.
INSTANTIATE_TEST_SUITE_P(Holds, ParallaxHold,
                         ::testing::Values(HoldCase{"SlowMotion", Hold::slow_motion, {20, 1, 0}},
                                           HoldCase{"Paused", Hold::paused, {20, 1, 0}},
                                           HoldCase{"BossFight", Hold::boss_fight, {20, 1, 0}},
                                           // within 2 units of maxX (225) and minX (-10): the camera stops there
                                           HoldCase{"NearRightLimit", Hold::near_right_limit, {223.5f, 1, 0}},
                                           HoldCase{"NearLeftLimit", Hold::near_left_limit, {-8.5f, 1, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

// 11.5 is past the inner limit of 11 but far short of the usual 223, so the hold shows that the
// limit was taken from the placed object.
TEST(ParallaxHold, InnerLimitsFollowAShortStage) {
  // "LimitatorCam" puts the right limit at 13: the inner limit is 11.
  CameraStage short_stage({"LimitatorCam"}, {11.5f, 1, 0});
  auto& bg = short_stage.make("Background");
  bg.add<SpriteRenderer>().material(3);
  auto& p = bg.add<ParallaxScroll>();
  short_stage.run_hero(5.0f);
  short_stage.frames(kFrames);
  EXPECT_TRUE(p.beyond_limits());
  EXPECT_EQ(p.roll(4), 0.0f);
}

// The drift is negative and touches the first layer alone. With the hero at rest no speed steps
// mix in, so 60 frames leave exactly the drift, -0.06.
TEST(ParallaxSky, FarLayerDriftsEveryFrameWhileTheHeroStands) {
  ParallaxStage s(0.0f);
  s.parallax->autoSky = 0.001f;
  s.frames(kFrames);
  EXPECT_NEAR(s.parallax->roll(1), -0.001f * kFrames, 1e-5f);
  EXPECT_EQ(s.parallax->roll(2), 0.0f);
}

struct TwoHeroCase {
  const char* name;
  friend void PrintTo(const TwoHeroCase& c, std::ostream* os) { *os << c.name; }
  float first;
  float second;
  float steps;
};

class ParallaxTwoHeroes : public ::testing::TestWithParam<TwoHeroCase> {};

TEST_P(ParallaxTwoHeroes, SpeedIsTheMeanOfBothHeroes) {
  const TwoHeroCase c = GetParam();
  ParallaxStage s(c.first);
  auto& second = s.make("Torvund_player2(Clone)");
  second.set_position({21, 1, 0});
  CameraStage::run(second, c.second);
  // The midpoint object stands halfway between the heroes, at 20 and 21.
  s.make("MiddlePointObject(Clone)").set_position({20.5f, 1, 0});
  s.frames(kFrames);
  EXPECT_NEAR(s.parallax->velocity, (c.first + c.second) / 2.0f, 1e-5f);
  s.expect_steps(c.steps * kFrames);
}

// One hero at 5 and one at rest average 2.5, below three, so nothing slides although the first
// alone would be fast enough. 5 and 2 average 3.5 and slide right; -2 and -5 average -3.5 and
// slide left.
INSTANTIATE_TEST_SUITE_P(Pairs, ParallaxTwoHeroes,
                         ::testing::Values(TwoHeroCase{"one_standing", 5.0f, 0.0f, 0.0f},
                                           TwoHeroCase{"both_right", 5.0f, 2.0f, 1.0f},
                                           TwoHeroCase{"both_left", -2.0f, -5.0f, -1.0f}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ParallaxSlots, OnlyTheSlotsTheRendererHasAreSet) {
  ParallaxStage s(5.0f, {20, 1, 0}, 2);
  s.frames(kFrames);
  // An assertion that stops the test, since the next line indexes slot 1. expect_steps cannot
  // serve here because it reads four slots.
  ASSERT_EQ(s.renderer.materials.size(), 2u) << "no slots added";
  EXPECT_NEAR(s.renderer.materials[1].offset.x, kSteps[1] * kFrames, 1e-5f);
}

TEST(ParallaxSlots, BackgroundWithoutAHeroOrCameraDoesNothingUseful) {
  testing::Stage fx;
  auto& bg = fx.make("Background");
  bg.set_position({1, 1, 1});
  auto& renderer = bg.add<SpriteRenderer>();
  renderer.material(3);
  auto& p = bg.add<ParallaxScroll>();
  // A drift is set so that a zero roll after ten frames means the scroll did no work; it would
  // otherwise reach -0.01. The position likewise stays put instead of taking the fixed height and
  // depth.
  p.autoSky = 0.001f;
  fx.frames(10);
  testing::expect_near(bg.position(), {1, 1, 1}, 0.0f);
  EXPECT_EQ(p.roll(1), 0.0f);
}

}  // namespace
}  // namespace torvund
