// The frame rate the game asks of the display: the camera asks when it is created, SetFrames
// on its first frame, and the request keeps to values a pacer can use.
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "level/set_frames.hpp"
#include "platform/backend/frame_rate_request.hpp"
#include "tests/level/camera_stage.hpp"

namespace torvund {
namespace {

using testing::Stage;
using testing::camera::CameraStage;

TEST(FrameRate, NothingIsAskedUntilTheGameAsks) {
  Stage fx;
  const auto& rate = fx.engine().service<FrameRateRequest>();
  EXPECT_FALSE(rate.requested());
  // Zero stands for no request, so a reader needs no separate check before using the number.
  EXPECT_EQ(rate.frames_per_second(), 0.0);
}

TEST(FrameRate, MainCameraAsksForSixtyFramesWithoutVerticalSync) {
  CameraStage s;
  const auto& rate = s.engine().service<FrameRateRequest>();
  EXPECT_EQ(rate.frames_per_second(), 60.0);
  EXPECT_FALSE(rate.vertical_sync());
}

TEST(FrameRate, SetFramesAsksOnItsFirstFrame) {
  Stage fx;
  auto& rate = fx.engine().service<FrameRateRequest>();
  // A first request that differs from the one SetFrames makes, in both rate and sync. The checks
  // after the frame then show that both values were replaced, not that they were defaults.
  rate.request(30.0, true);
  fx.make("Frames").add<SetFrames>();
  EXPECT_EQ(rate.frames_per_second(), 30.0) << "not before its first frame";
  fx.frames(1);
  EXPECT_EQ(rate.frames_per_second(), 60.0);
  EXPECT_FALSE(rate.vertical_sync());
}

struct RequestCase {
  const char* name;
  // GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
  // raw bytes.
  friend void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }
  double asked;
  double kept;
};

class FrameRateValues : public ::testing::TestWithParam<RequestCase> {};

TEST_P(FrameRateValues, RatesAPacerCannotUseWithdrawTheRequestOrAreCapped) {
  Stage fx;
  auto& rate = fx.engine().service<FrameRateRequest>();
  // A good request goes in first, so a kept value of 0 proves withdrawal: asking for -1 must turn
  // 60 into 0, not leave the 60 standing.
  rate.request(60.0, false);
  rate.request(GetParam().asked, false);
  EXPECT_EQ(rate.frames_per_second(), GetParam().kept);
  EXPECT_EQ(rate.requested(), GetParam().kept > 0.0);
}

// NaN has its own case because every ordered comparison with it is false, so a plain test for zero
// or less would let it through. Infinity withdraws the request, while 1e9, which is finite, is cut
// to the maximum.
INSTANTIATE_TEST_SUITE_P(Values, FrameRateValues,
                         ::testing::Values(RequestCase{"kept", 144.0, 144.0}, RequestCase{"zero", 0.0, 0.0},
                                           RequestCase{"negative", -1.0, 0.0},
                                           RequestCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(), 0.0},
                                           RequestCase{"infinite", std::numeric_limits<double>::infinity(), 0.0},
                                           RequestCase{"too_high", 1e9, FrameRateRequest::kMaxFramesPerSecond}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace torvund
