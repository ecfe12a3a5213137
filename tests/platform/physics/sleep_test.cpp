// Resting bodies fall asleep unless told not to; a sleeper feels nothing placed around it.
#include <ostream>

#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.hpp"

namespace torvund::testing {
namespace {

struct SleepCase {
  const char* name;
  friend void PrintTo(const SleepCase& c, std::ostream* os) { *os << c.name; }
  bool can_sleep;
  // Compared with the outcome of both count checks below: true wants one trigger_begin and more
  // than 20 stays, false wants both conditions to fail.
  bool feels_new_trigger;
};

class BodySleep : public ::testing::TestWithParam<SleepCase> {};

TEST_P(BodySleep, ATriggerPlacedAroundARestingBodyReachesItOnlyIfItStaysAwake) {
  PhysicsFixture fx;
  fx.ground();
  // The ground's top is at y = 0, so a 1x1 box centred at 0.5 starts out already resting on it.
  SceneObject& box = fx.crate("Box", {0.0f, 0.5f});
  PhysicsFixture::body(box).set_can_sleep(GetParam().can_sleep);
  PhysicsRecorder& rec = PhysicsFixture::record(box);
  fx.step(120);  // two seconds at rest: long enough to fall asleep
  EXPECT_EQ(PhysicsFixture::body(box).is_awake(), !GetParam().can_sleep);

  SceneObject& thorns = fx.make("Thorns");
  thorns.set_position({0.0f, 0.5f, 0.0f});
  thorns.add<Body>().set_type(BodyType::static_body);
  // Spans y -0.5 to 1.5 and x -1 to 1, enclosing the whole box, so an overlap exists without the
  // box having to move.
  thorns.add<BoxCollider>(Vec2{2.0f, 2.0f}, true);
  fx.step(30);
  EXPECT_EQ(rec.count("trigger_begin") == 1, GetParam().feels_new_trigger);
  // A stay on nearly every one of the 30 steps clears 20 with room to spare, so the exact step of
  // the first stay does not matter.
  EXPECT_EQ(rec.count("trigger_stay") > 20, GetParam().feels_new_trigger);
}

INSTANTIATE_TEST_SUITE_P(Table, BodySleep,
                         ::testing::Values(SleepCase{"may_sleep", true, false}, SleepCase{"stays_awake", false, true}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace torvund::testing
