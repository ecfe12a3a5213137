// The heads-up display stage end to end: what its state dump shows while points, souls,
// casts and damage arrive, and what the game binary leaves in the settings file.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "platform/runtime/state_dump.hpp"
#include "tests/game_state/game_state_fixture.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing::game_state {
namespace {
using torvund::testing::run_binary;

using nlohmann::json;
namespace fs = std::filesystem;

// A field of a component of the object at `path` in a state dump; null when absent.
json field(const json& dump, const std::string& path, const std::string& type, const std::string& name) {
  // Gives null both when no object or component matches and when the component lacks the field, so
  // a caller converting the result to a string or number throws on a missing one instead of
  // comparing a default.
  for (const auto& o : dump["objects"]) {
    if (o["path"] != path) continue;
    for (const auto& c : o["components"]) {
      if (c["type"] == type) return c["fields"].value(name, json());
    }
  }
  return json();
}

bool has_object(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"]) {
    if (o["path"] == path) return true;
  }
  return false;
}

const std::string kScore = "Control/Canvas/StatusContainer/Score_text";
const std::string kBar = "Control/Canvas/StatusContainer/Scrollbar";
const std::string kHeart = "Control/Canvas/Heart_Torvund";
const std::string kMenu = "Control/Canvas/MenuGameOver(Clone)";

TEST(HudStage, DumpShowsTheDisplayFollowingTheGame) {
  Stage stage(TORVUND_CONTENT_DIR);
  stage.load("hud_test");
  std::vector<std::string> scores;
  std::vector<std::string> hearts;
  int bonus = 0;
  float lowest_fill = 1.0f;
  bool refilled = false;
  int death_frame = -1;
  int menu_frame = -1;
  // 720 frames are 12 s at 60 frames a second, dumped one by one so that the exact frames of the
  // death and the menu can be noted.
  for (int frame = 1; frame <= 720; ++frame) {
    stage.frames(1);
    const json dump = dump_state(stage.engine());
    const std::string score = field(dump, kScore, "Text", "text");
    // Keeps only changes, so the list becomes the sequence of scores shown, without regard to how
    // long each one stayed.
    if (scores.empty() || scores.back() != score) scores.push_back(score);
    const std::string heart = field(dump, kHeart, "Image", "sprite");
    if (hearts.empty() || hearts.back() != heart) hearts.push_back(heart);
    bonus = field(dump, "Control", "ControlGeneralJuego", "BonusCount");
    const float fill = field(dump, kBar, "Bar", "fill");
    if (fill < lowest_fill) lowest_fill = fill;
    // Stays true once the bar is full after having been empty. `lowest_fill` never rises again, so
    // a full bar at the start does not count.
    refilled = refilled || (lowest_fill == 0.0f && fill == 1.0f);
    // The first frame with `Dead` set fixes `death_frame`. The theme is checked in that same
    // frame's dump, since the music must change together with the death.
    if (death_frame < 0 && field(dump, kHeart, "LifeSystem", "Dead") == true) {
      death_frame = frame;
      EXPECT_EQ(field(dump, "ControlMusic", "AudioSource", "clip"), "theme_death");
      EXPECT_EQ(field(dump, "ControlMusic", "AudioSource", "loop"), false);
    }
    if (menu_frame < 0 && has_object(dump, kMenu)) menu_frame = frame;
  }
  ASSERT_GE(scores.size(), 5u);
  EXPECT_EQ(scores.front(), "0000000");
  for (std::size_t i = 1; i < scores.size(); ++i) {
    EXPECT_EQ(scores[i].size(), 7u) << scores[i];
    // Comparing text works like comparing numbers here because each score has seven digits:
    // "0000950" sorts before "0001000", while without the zeros "950" would sort after "1000".
    EXPECT_GT(scores[i], scores[i - 1]);
  }
  EXPECT_GT(bonus, 0);
  EXPECT_EQ(lowest_fill, 0.0f) << "casts emptied the bar";
  EXPECT_TRUE(refilled);
  EXPECT_EQ(hearts, (std::vector<std::string>{"hearts_3", "hearts_2", "hearts_1", "hearts_0"}));
  ASSERT_GT(death_frame, 0);
  EXPECT_EQ(menu_frame - death_frame, 180) << "the game-over menu opens 3 s after the death";
}

json read_json(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  // A missing or empty file gives an empty string, on which `parse` throws, so the test fails
  // here.
  return json::parse(s.str());
}

class HudStageProcess : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir_.path(name).string(); }
  TempContent dir_;
};

// Quitting with "Cancel" mid-game leaves the score on disk; a second run of the game finds
// it, along with a language another program wrote into the same file.
TEST_F(HudStageProcess, CancelLeavesTheScoreOnDiskForTheNextRun) {
  // The unnamed stream is destroyed at the end of this statement, which closes the file before the
  // program reads it.
  std::ofstream(path("cancel.json")) << R"({"events":[{"frame":250,"button":"Cancel","down":true}]})";
  const auto first = run_binary("--headless --scene hud_test --frames 2000 --settings " + path("settings.json") +
                                " --input " + path("cancel.json") + " --dump " + path("first.json"));
  ASSERT_EQ(first.code, 0) << first.output;
  const json dump = read_json(path("first.json"));
  EXPECT_EQ(dump["frame"], 250) << "the program ended on the Cancel frame";
  const int score = dump["statics"]["ControlGeneralJuego.MyScore"];
  // Gives the last check its meaning: had this score been 0, a final `LastScore` of 0 would not
  // show that the new game replaced it.
  ASSERT_GT(score, 0);
  const json stored = read_json(path("settings.json"));
  EXPECT_EQ(stored["ints"]["LastScore"], score);
  EXPECT_EQ(stored["ints"]["High Score"], score);
  EXPECT_EQ(stored["ints"]["souls_saved"], dump["statics"]["ControlGeneralJuego.souls_collected"]);

  {
    SettingsStore other({path("settings.json"), 1.0});
    other.set_int("Language", 1);
    // Waits until the file is written, since the second run starts right after this block. The
    // scores must survive this write too, which the `HiScore` check below shows.
    other.flush_and_wait();
  }
  const auto second = run_binary("--headless --scene hud_test --frames 3 --settings " + path("settings.json") +
                                 " --dump " + path("second.json"));
  ASSERT_EQ(second.code, 0) << second.output;
  const json again = read_json(path("second.json"));
  EXPECT_EQ(field(again, "Control", "ControlGeneralJuego", "HiScore"), score);
  EXPECT_EQ(field(again, "Control/Canvas/StatusContainer/Zone", "Text", "text"), "Zona:");
  EXPECT_EQ(field(again, "Control/Canvas/StatusContainer/Score", "Text", "text"), "Puntos:");
  const json after = read_json(path("settings.json"));
  // The new game's 0 does not beat the stored score, so the high score stays while `LastScore` is
  // overwritten.
  EXPECT_EQ(after["ints"]["High Score"], score);
  EXPECT_EQ(after["ints"]["LastScore"], 0) << "the new game's score";
}

}  // namespace
}  // namespace torvund::testing::game_state
