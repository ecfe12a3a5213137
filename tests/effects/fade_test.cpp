// The full-screen overlay: its opacity frame by frame as the two fades run, alone and against
// each other, on the real engine at 60 frames a second.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/fade_in.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/ui/canvas_group.hpp"
#include "tests/support/stage.hpp"

namespace torvund {
namespace {

using testing::Stage;

// One change of the overlay's value: when (seconds after the overlay's first frame) and to what.
struct Step {
  double at;
  float value;
};

struct Overlay : Stage {
  SceneObject& screen = make("FadeInScreen");
  CanvasGroup& group = screen.add<CanvasGroup>();
  FadeIn& fade = screen.add<FadeIn>();
  double start = 0.0;
  std::vector<Step> steps;

  // The overlay's first frame: fadeINI starts.
  Overlay() {
    frames(1);
    start = engine().time().precise_time();
  }
  double since_start() const { return engine().time().precise_time() - start; }
  // Runs frames, noting every change of fadeValue as the frame left it.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      const float before = fade.fadeValue;
      frames(1);
      if (fade.fadeValue != before) steps.push_back({since_start(), fade.fadeValue});
    }
  }
};

TEST(FadeInOpening, UncoversInSixSinglePrecisionStepsEndingAtThreeSeconds) {
  Overlay o;
  EXPECT_EQ(o.fade.fadeValue, 1.0f);
  EXPECT_EQ(o.group.alpha, 1.0f) << "a scene starts covered";
  o.run(60 * 6);

  // The sixth step, at 3.0 s, takes the remainder below 0; the next frame clamps it to 0.
  ASSERT_EQ(o.steps.size(), 7u);
  const std::vector<float> values{0.8f, 0.6f, 0.4f, 0.2f};
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_NEAR(o.steps[i].at, 0.5 * static_cast<double>(i + 1), 1e-6) << "step " << i;
    EXPECT_NEAR(o.steps[i].value, values[i], 1e-6f) << "step " << i;
  }
  EXPECT_NEAR(o.steps[4].at, 2.5, 1e-6);
  EXPECT_GT(o.steps[4].value, 0.0f) << "five float steps of 0.2 leave a remainder above 0";
  EXPECT_LT(o.steps[4].value, 1e-6f);
  EXPECT_NEAR(o.steps[5].at, 3.0, 1e-6);
  EXPECT_NEAR(o.steps[5].value, -0.2f, 1e-6f);
  EXPECT_NEAR(o.steps[6].at, 3.0 + 1.0 / 60.0, 1e-6);
  EXPECT_EQ(o.steps[6].value, 0.0f) << "clamped to exactly 0, which the victory tally waits for";
  EXPECT_EQ(o.group.alpha, 0.0f);
}

TEST(FadeInOpening, OverlayIsVisuallyClearFromTwoAndAHalfSeconds) {
  Overlay o;
  o.run(150);  // the frame of 2.5 s takes the fifth step after the overlay was shown
  EXPECT_LT(o.fade.fadeValue, 1e-6f);
  EXPECT_NEAR(o.group.alpha, 0.2f, 1e-6f);
  o.run(1);
  EXPECT_LT(o.group.alpha, 1e-6f) << "the next frame shows it";
}

// How a caller starts the covering fade: the doors and menus of the game use both.
enum class StartBy { sequence, operation };
void PrintTo(StartBy s, std::ostream* os) { *os << (s == StartBy::sequence ? "sequence" : "operation"); }

class FadeOutCovering : public ::testing::TestWithParam<StartBy> {};

TEST_P(FadeOutCovering, FromClearReachesExactlyOneAfterTwoAndAHalfSecondsAndStops) {
  Overlay o;
  o.run(60 * 4);  // fully clear
  ASSERT_EQ(o.fade.fadeValue, 0.0f);
  o.steps.clear();
  const double began = o.since_start();
  if (GetParam() == StartBy::sequence) {
    o.fade.start(o.fade.fadeOUT());
  } else {
    ASSERT_TRUE(o.fade.call_operation("fadeOUT"));
  }
  o.run(60 * 5);
  ASSERT_EQ(o.steps.size(), 5u) << "five steps, nothing after";
  for (std::size_t i = 0; i < o.steps.size(); ++i) {
    EXPECT_NEAR(o.steps[i].at - began, 0.5 * static_cast<double>(i + 1), 1e-6) << "step " << i;
  }
  EXPECT_EQ(o.steps.back().value, 1.0f) << "exactly covered, not a hair short or over";
  EXPECT_EQ(o.group.alpha, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Callers, FadeOutCovering, ::testing::Values(StartBy::sequence, StartBy::operation),
                         [](const auto& p) { return p.param == StartBy::sequence ? "Direct" : "ByName"; });

TEST(FadeInOperations, OpeningCanBeRestartedByName) {
  Overlay o;
  o.run(60 * 4);
  o.fade.fadeValue = 1.0f;
  ASSERT_TRUE(o.fade.call_operation("fadeINI"));
  o.run(60 * 4);
  EXPECT_EQ(o.fade.fadeValue, 0.0f);
}

struct ClampCase {
  const char* name;
  friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
  float set;
  float shown;
};

class FadeValueClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(FadeValueClamp, OutOfRangeValueIsClampedOnTheNextFrameBeforeItIsShown) {
  Overlay o;
  o.run(10);  // between two steps of the opening
  o.fade.fadeValue = GetParam().set;
  o.run(1);
  EXPECT_EQ(o.fade.fadeValue, GetParam().shown) << "written back";
  EXPECT_EQ(o.group.alpha, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, FadeValueClamp,
                         ::testing::Values(ClampCase{"above_one", 1.7f, 1.0f}, ClampCase{"below_zero", -0.4f, 0.0f},
                                           ClampCase{"in_range", 0.3f, 0.3f}, ClampCase{"huge", 1e30f, 1.0f}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FadesAgainstEachOther, CoveringDuringTheOpeningHoldsTheOverlayNearWhereItWas) {
  Overlay o;
  o.run(72);  // 1.2 s: two opening steps taken, the value is 0.6
  ASSERT_NEAR(o.fade.fadeValue, 0.6f, 1e-6f);
  o.fade.start(o.fade.fadeOUT());  // a door used early in the scene
  o.steps.clear();
  o.run(60 * 10);
  // Every half second one sequence takes a step and the other gives it back.
  ASSERT_GE(o.steps.size(), 30u) << "both keep running";
  for (const Step& s : o.steps) {
    EXPECT_GE(s.value, 0.4f - 1e-5f) << "at " << s.at;
    EXPECT_LE(s.value, 0.6f + 1e-5f) << "at " << s.at;
  }
}

TEST(FadesAgainstEachOther, TwoCoveringFadesTogetherCoverTwiceAsFast) {
  Overlay o;
  o.run(60 * 4);
  o.steps.clear();
  const double began = o.since_start();
  o.fade.start(o.fade.fadeOUT());
  o.fade.start(o.fade.fadeOUT());
  o.run(60 * 3);
  ASSERT_FALSE(o.steps.empty());
  // Each half second takes two steps of 0.2: 0.4, 0.8, then over 1 and clamped.
  EXPECT_NEAR(o.steps[0].value, 0.4f, 1e-6f);
  EXPECT_NEAR(o.steps[1].value, 0.8f, 1e-6f);
  EXPECT_NEAR(o.steps[2].at - began, 1.5, 1e-6);
  EXPECT_EQ(o.fade.fadeValue, 1.0f);
}

TEST(FadeInWithoutGroup, KeepsItsValueWithoutAGroupToShowItOn) {
  Stage fx;
  auto& fade = fx.make("FadeInScreen").add<FadeIn>();
  fx.frames(60 * 4);
  EXPECT_EQ(fade.fadeValue, 0.0f);
}

}  // namespace
}  // namespace torvund
