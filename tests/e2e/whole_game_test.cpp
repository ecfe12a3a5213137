// The whole game in one sitting, played by the game binary headless: from the title through
// every chapter and all four bosses to the credits and back to the title.
//  - the input (tests/fixtures/replays/whole_game_script.json) is stitched from the chapters'
//    own routes by tools/playthrough.py from tests/fixtures/scripts/playthrough_plan.json; its
//    "comment" gives the frame each chapter starts in;
//  - the recording (whole_game.json) was made from it on a new empty settings file:
//      torvund --headless --frames 60780 --input whole_game_script.json
//              --record whole_game.json --settings NEW_FILE
//    and tools/record_replays.sh records it again the same way.
// After a chapter's route changes, run tools/playthrough.py again and record the replay again.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_run.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kScript = fs::path(TORVUND_TEST_FIXTURES) / "replays" / "whole_game_script.json";
const fs::path kReplay = fs::path(TORVUND_TEST_FIXTURES) / "replays" / "whole_game.json";

int replay_frames() {
  std::ifstream in(kReplay);
  const Json r = Json::parse(in, nullptr, false);
  return r.is_object() ? static_cast<int>(r["hashes"].size()) * 60 : 0;
}

// The scenes a run passes through, each once for every time it is entered.
std::vector<std::string> scenes_entered(const fs::path& trace) {
  std::vector<std::string> out;
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    const Json frame = Json::parse(line, nullptr, false);
    if (!frame.is_object()) {
      ADD_FAILURE() << "a trace line that is not JSON";
      break;
    }
    const std::string scene = frame["state"]["scene"];
    if (out.empty() || out.back() != scene) out.push_back(scene);
  }
  return out;
}

TEST(WholeGame, TheRunGoesThroughEveryChapterInOrderAndBackToTheTitle) {
  const int frames = replay_frames();
  ASSERT_GT(frames, 0);
  const TempContent scratch;
  const fs::path trace = scratch.path("trace.jsonl");
  const GameRun run = play_game(kScript, frames, "--trace " + trace.string() + " --trace-objects -");
  // stage_1 leaves by its named door for the gate; the road is the fourth title card's chapter.
  const std::vector<std::string> outline = {
      "open_title_01", "story_opening", "Transition1", "stage_1",      "stage_1_gate", "Transition2",
      "stage_2",       "story_hills",   "stage_3",     "boss1_arena",  "Transition3",  "graveyard",
      "Transition4",   "road",          "Transition5", "citadel_1",    "citadel_2",    "boss2_arena",
      "boss3_arena",   "story_tower",   "boss4_arena", "story_ending", "credits",      "open_title_01"};
  EXPECT_EQ(scenes_entered(trace), outline) << "no stage played twice, no game over, no scene skipped";

  const Json& end = run.state;
  ASSERT_TRUE(end.is_object());
  EXPECT_EQ(end["scene"], "open_title_01");
  const int score = end["statics"]["ControlGeneralJuego.MyScore"].get<int>();
  EXPECT_GT(score, 10000);
  EXPECT_EQ(end["statics"]["LifeSystem.lifeNumbers"], 3) << "a careful run loses no life it does not win back";
  for (const char* object : {"MagicObjectsSystem.Daga", "MagicObjectsSystem.Caldero", "MagicObjectsSystem.Libro"})
    EXPECT_EQ(end["statics"][object], true) << object;

  // What the settings store keeps of the run: the game finished once, its score the new high
  // score, every kill counted and no death.
  const Json& ints = run.settings["ints"];
  EXPECT_EQ(ints["finales"], 1);
  EXPECT_EQ(ints["High Score"], score);
  EXPECT_EQ(ints["LastScore"], score);
  EXPECT_GT(ints["ejecuciones"].get<int>(), 30);
  EXPECT_FALSE(ints.contains("mismuertes")) << "no death on the way";
}

TEST(WholeGame, TheRecordedRunPlaysToItsLastHashTwiceTheSame) {
  const int frames = replay_frames();
  ASSERT_GT(frames, 0);
  const GameRun first = play_game(kReplay, frames);
  const GameRun second = play_game(kReplay, frames);
  ASSERT_TRUE(first.state.is_object());
  EXPECT_EQ(first.state["scene"], "open_title_01");
  EXPECT_EQ(first.settings["ints"]["finales"], 1);
  EXPECT_EQ(first.state_text, second.state_text);
  EXPECT_EQ(first.settings_text, second.settings_text);
}

}  // namespace
}  // namespace torvund::testing
