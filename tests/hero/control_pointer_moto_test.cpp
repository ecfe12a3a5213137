// The motorcycle's aiming pointer: moved by the sticks at m_MaxSpeed (the left stick carrying
// it along with the motorcycle), kept inside its limits, and set on the spot under the mouse
// or an aiming finger when the screen pointer moves.

#include <string>

#include <gtest/gtest.h>

#include "tests/hero/rider_stage.hpp"
#include "tests/support/expect_near.hpp"

namespace torvund::testing::hero {
namespace {

struct StickCase {
  const char* name;
  float left_x, right_x, right_y;
  Vec2 velocity;
};

class PointerSticks : public ::testing::TestWithParam<StickCase> {};

TEST_P(PointerSticks, MoveItAtTheirSumTimesItsSpeedTheVerticalTurnedRound) {
  const StickCase c = GetParam();
  RiderStage s;
  s.frames(2);
  testing::expect_near(s.pointer->position(), {0.0f, 0.5f, 0.0f}, 1e-5f);
  s.axis("XboxLeftStickHorizontal", c.left_x);
  s.axis("XboxRightStickHorizontal", c.right_x);
  s.axis("XboxRightStickVertical", c.right_y);
  s.frames(2);
  const Vec3 before = s.pointer->position();
  s.frames(30);  // half a second
  testing::expect_near(s.pointer->position() - before, Vec3(c.velocity * 0.5f), 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, PointerSticks,
                         ::testing::Values(StickCase{"Still", 0, 0, 0, {0, 0}},
                                           StickCase{"RightStickRight", 0, 1, 0, {5, 0}},
                                           StickCase{"CarriedByTheLeftStick", -1, 0, 0, {-5, 0}},
                                           StickCase{"BothSticksAddUp", 0.5f, 1, 0, {7.5f, 0}},
                                           StickCase{"NegativeVerticalAimsHigher", 0, 0, -0.5f, {0, 2.5f}},
                                           StickCase{"PositiveVerticalAimsLower", 0, 0, 0.4f, {0, -2}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PointerLimits, StopsAtTheLimitsHoweverLongTheStickIsHeld) {
  RiderStage s;
  s.frames(2);
  s.axis("XboxRightStickHorizontal", 1.0f);
  s.axis("XboxRightStickVertical", -1.0f);
  s.frames(60 * 60);
  testing::expect_near(s.pointer->position(), {249.0f, 3.0f, 0.0f}, 1e-4f);
  s.axis("XboxRightStickHorizontal", -1.0f);
  s.axis("XboxRightStickVertical", 1.0f);
  s.frames(60 * 60);
  testing::expect_near(s.pointer->position(), {-9.0f, -1.0f, 0.0f}, 1e-4f);
}

TEST(PointerLimits, AStageWithAStillCameraKeepsItInView) {
  RiderStage s;
  auto& p = *s.pointer->get<ControlPointerMoto>();
  p.minX = -8.0f;
  p.maxX = 8.0f;
  s.frames(2);
  s.axis("XboxRightStickHorizontal", 1.0f);
  s.frames(300);
  EXPECT_NEAR(s.pointer->position().x, 8.0f, 1e-4f);
}

// The test stage's camera sits at the origin with size 5 on 640 x 360: 17.78 by 10 units.
TEST(PointerScreen, SitsUnderTheMouseOrFingerUntilTheRightStickIsPushed) {
  RiderStage s;
  s.frames(2);
  EXPECT_TRUE(s.engine().input().pointer_wanted()) << "it asks for the screen pointer every frame";
  s.engine().input().queue({InputEvent::Kind::pointer, "", 0.75f, 0.25f});
  s.frames(1);
  const Vec3 spot{0.25f * 2.0f * 5.0f * 640.0f / 360.0f, 2.5f, 0.0f};
  testing::expect_near(s.pointer->position(), spot, 1e-4f);
  EXPECT_TRUE(s.pointer->get<ControlPointerMoto>()->onScreenPointer);

  s.axis("XboxLeftStickHorizontal", 1.0f);  // steering does not drag it off the spot
  s.frames(30);
  testing::expect_near(s.pointer->position(), spot, 1e-4f);

  s.engine().input().queue({InputEvent::Kind::pointer, "", 0.5f, 0.9f});  // below its lowest
  s.frames(1);
  testing::expect_near(s.pointer->position(), {0.0f, -1.0f, 0.0f}, 1e-4f);

  s.axis("XboxLeftStickHorizontal", 0.0f);
  s.axis("XboxRightStickHorizontal", 1.0f);
  s.frames(31);
  EXPECT_FALSE(s.pointer->get<ControlPointerMoto>()->onScreenPointer);
  EXPECT_NEAR(s.pointer->position().x, 2.5f, 0.1f) << "the sticks have it again";
}

}  // namespace
}  // namespace torvund::testing::hero
