// The window's arithmetic, without a window: letterboxing and the frame schedule.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/frame_pacer.hpp"
#include "platform/backend/letterbox.hpp"

namespace torvund::testing {
namespace {

// Checks three pieces of window arithmetic on plain numbers: where a 640x360 screen lands in an
// output, which whole scale the first window gets, and how long to wait before the next frame. The
// first two are functions fed from tables, whose row names become the test names. The pacer keeps
// state between calls, so its tests are sequences in which a wait depends on the calls before it.
struct FitCase {
  const char* name;
  friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
  int out_w;
  int out_h;
  PixelRect want;
};

class Letterbox : public ::testing::TestWithParam<FitCase> {};

TEST_P(Letterbox, TheLogicalScreenScalesByWholeMultiplesUnlessThatLeavesAWideFrame) {
  EXPECT_EQ(letterbox(GetParam().out_w, GetParam().out_h, 640, 360), GetParam().want);
}

// At 1366x768 the double size fits, 1280x720, with margins of 86 / 2 = 43 and 48 / 2 = 24. At
// 800x800 a whole multiple would be just 640x360, so the screen is stretched by 1.25 to 800x450
// and centred at y = 175. A minimised window of 0x0 must give an empty rectangle.
INSTANTIATE_TEST_SUITE_P(Outputs, Letterbox,
                         ::testing::Values(FitCase{"exact", 640, 360, {0, 0, 640, 360}},
                                           FitCase{"full_hd", 1920, 1080, {0, 0, 1920, 1080}},
                                           FitCase{"laptop", 1366, 768, {43, 24, 1280, 720}},
                                           FitCase{"square", 800, 800, {0, 175, 800, 450}},
                                           FitCase{"window_900x600", 900, 600, {0, 47, 900, 506}},
                                           FitCase{"just_short_of_2x", 1240, 700, {0, 1, 1240, 698}},
                                           FitCase{"a_little_over_2x", 1400, 760, {60, 20, 1280, 720}},
                                           FitCase{"ultrawide", 3440, 1440, {440, 0, 2560, 1440}},
                                           FitCase{"high_dpi_4k", 3840, 2160, {0, 0, 3840, 2160}},
                                           FitCase{"smaller_than_logical", 320, 240, {0, 30, 320, 180}},
                                           FitCase{"minimised", 0, 0, {0, 0, 0, 0}}),
                         [](const auto& tp) { return std::string(tp.param.name); });

struct ScaleCase {
  const char* name;
  int usable_w;
  int usable_h;
  // 0 stands for no choice by the player.
  int requested;
  int want;
};

class WindowScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScale, TheFirstWindowIsTheLargestWholeMultipleThatFitsOrThePlayersChoice) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(window_scale(c.usable_w, c.usable_h, 640, 360, c.requested), c.want);
}

// The tighter side decides: 1920 / 640 = 3 but 1040 / 360 = 2.9, so the scale is 2. A request for
// 4 there is cut to 2, while a smaller request is kept. A desktop of unknown size still gets 1,
// not 0.
INSTANTIATE_TEST_SUITE_P(Desktops, WindowScale,
                         ::testing::Values(ScaleCase{"full_hd_with_taskbar", 1920, 1040, 0, 2},
                                           ScaleCase{"qhd", 2560, 1400, 0, 3}, ScaleCase{"uhd", 3840, 2110, 0, 5},
                                           ScaleCase{"small_laptop", 1366, 728, 0, 1},
                                           ScaleCase{"chosen_smaller", 2560, 1400, 2, 2},
                                           ScaleCase{"chosen_too_big", 1920, 1040, 4, 2},
                                           ScaleCase{"unknown_desktop", 0, 0, 0, 1}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Times are given, not measured: this checks the schedule, not the clock.
TEST(FramePacer, KeepsASteadyScheduleAndDropsABacklog) {
  FramePacer pacer(50.0);  // 0.02 s a frame
  std::vector<double> waits;
  // The times must go in ascending order through the same pacer, since a call moves the due time
  // on for the next one.
  for (const double now : {1.000, 1.020, 1.065, 1.070, 1.200, 1.200}) waits.push_back(pacer.wait_seconds(now));
  ASSERT_EQ(waits.size(), 6u);
  EXPECT_NEAR(waits[0], 0.020, 1e-9);  // first frame due at 1.02
  EXPECT_NEAR(waits[1], 0.020, 1e-9);  // on time: next at 1.04
  EXPECT_NEAR(waits[2], 0.000, 1e-9);  // 5 ms past 1.06: at once, and the schedule keeps 1.08
  EXPECT_NEAR(waits[3], 0.010, 1e-9);  // made up: due at 1.08
  EXPECT_NEAR(waits[4], 0.000, 1e-9);  // far behind (due 1.10): no hurrying, a new schedule
  EXPECT_NEAR(waits[5], 0.020, 1e-9);  // from 1.20
}

TEST(FramePacer, RestartBeginsANewSchedule) {
  FramePacer pacer(50.0);
  pacer.wait_seconds(0.0);
  pacer.restart(10.0);  // focus came back after a long while
  // Due at 10.0 + 0.02, so 0.019 s remain at 10.001. On the old schedule, due near 0.04, this call
  // would be far behind and wait 0.
  EXPECT_NEAR(pacer.wait_seconds(10.001), 0.019, 1e-9);
}

}  // namespace
}  // namespace torvund::testing
