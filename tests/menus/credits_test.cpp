// The closing credits, on the game's own "credits" scene: the count of endings in "finales",
// the title exactly 70 s of game time after the credits start whatever is pressed, and a
// settings file that cannot be written.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "game_state/game_settings.hpp"
#include "tests/game_state/game_state_fixture.hpp"
#include "ui/credits_roll.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;
using game_state::GameStage;

constexpr int kSeventySeconds = 70 * 60;

// Runs frames until the scene is no longer the credits; the frames it took (-1: not by `limit`).
int frames_until_the_credits_end(GameStage& s, int limit, const std::function<void(int)>& each_frame = {}) {
  for (int n = 1; n <= limit; ++n) {
    if (each_frame) each_frame(n);
    s.frames(1);
    if (s.engine().scenes().active_name() != "credits") return n;
  }
  return -1;
}

TEST(Credits, EachVisitCountsOneEndingBeforeTheRun) {
  GameStage s(TORVUND_CONTENT_DIR);
  ASSERT_FALSE(s.settings().has_key("finales"));
  s.load("credits");
  s.frames(1);
  EXPECT_EQ(read_setting(s.engine(), kEndingsSetting), 1) << "absent counts as 0";
  s.frames(600);
  EXPECT_EQ(read_setting(s.engine(), kEndingsSetting), 1) << "once per visit";
  s.load("credits");
  s.frames(1);
  EXPECT_EQ(read_setting(s.engine(), kEndingsSetting), 2);
}

// No input ends the credits sooner: each case presses its input every ten frames.
struct Press {
  const char* name;
  std::function<void(Engine&)> press;
};

class CreditsPress : public ::testing::TestWithParam<Press> {};

TEST_P(CreditsPress, TheTitleComesSeventySecondsAfterTheStart) {
  GameStage s(TORVUND_CONTENT_DIR);
  s.load("credits");
  const int took = frames_until_the_credits_end(s, kSeventySeconds + 60, [&](int n) {
    if (n % 10 == 0 && GetParam().press) GetParam().press(s.engine());
  });
  // The first frame starts the wait; the load comes at the end of the frame 70 s later.
  EXPECT_EQ(took, kSeventySeconds + 1);
  EXPECT_EQ(s.engine().scenes().active_index(), 0);
  EXPECT_EQ(s.engine().scenes().active_name(), "open_title_01");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreditsPress,
    ::testing::Values(Press{"Nothing", {}}, Press{"Space", [](Engine& e) { game_state::press_key(e, "Space"); }},
                      Press{"Return", [](Engine& e) { game_state::press_key(e, "Return"); }},
                      Press{"Escape", [](Engine& e) { game_state::press_key(e, "Escape"); }},
                      Press{"XboxA", [](Engine& e) { game_state::press_button(e, "XboxA"); }},
                      Press{"XboxB", [](Engine& e) { game_state::press_button(e, "XboxB"); }},
                      Press{"XboxMenu", [](Engine& e) { game_state::press_button(e, "XboxMenu"); }},
                      Press{"Cancel", [](Engine& e) { game_state::press_button(e, "Cancel"); }}),
    [](const ::testing::TestParamInfo<Press>& p) { return std::string(p.param.name); });

TEST(Credits, RunToTheTitleWhenTheSettingsFileCannotBeWritten) {
  // The settings file's folder is a regular file: every replace fails.
  const fs::path blocker = fs::temp_directory_path() / ("torvund_credits_blocker_" + std::to_string(::getpid()));
  std::ofstream(blocker) << "not a folder";
  {
    GameStage s(TORVUND_CONTENT_DIR, blocker / "settings.json");
    s.load("credits");
    EXPECT_EQ(frames_until_the_credits_end(s, kSeventySeconds + 60), kSeventySeconds + 1);
    EXPECT_EQ(s.engine().scenes().active_name(), "open_title_01");
    EXPECT_EQ(read_setting(s.engine(), kEndingsSetting), 1) << "kept in memory";
    s.settings().flush_and_wait();
    EXPECT_EQ(s.settings().writes_completed(), 0u);
  }
  fs::remove(blocker);
}

// The roll ends with its last line held in the middle of the screen before the 70 s are up.
TEST(Credits, TheRollStopsOnItsLastLineBeforeTheEnd) {
  GameStage s(TORVUND_CONTENT_DIR);
  s.load("credits");
  const CreditsRoll& roll = s.on<CreditsRoll>("Roll");
  ASSERT_GT(roll.speed, 0.0f);
  const float arrives_after = roll.endY / roll.speed;
  EXPECT_GT(arrives_after, 50.0f) << "slow enough to read";
  EXPECT_LT(arrives_after, 68.0f);
  s.frames(kSeventySeconds - 30);
  EXPECT_FLOAT_EQ(s.object("Roll").local_position().y, roll.endY);
}

}  // namespace
}  // namespace torvund::testing
