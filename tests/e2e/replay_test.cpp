// The two recorded replays of stage 1 (tests/fixtures/replays), played back by the game binary
// headless with a fresh settings file each time:
//  - stage1_clear.json plays stage 1 from its start without a game over, through the named door
//    into its last stretch "stage_1_gate", picks up all of the gate's gems and its soul, touches
//    the stone and accepts the tally, and ends once the tally has loaded "Transition2";
//  - stage1_continue.json passes the first checkpoint, loses every life on the poison bog, takes
//    the game-over menu's continue, walks a few steps from the checkpoint, then quits to the title
//    from the pause menu.
// Each replay holds a state hash for every second of its run, so a run that departs from the
// recorded game stops with exit code 3 (checked by `play`). The state is read from dumps of the
// same replay taken at chosen frames, plus the settings file the run leaves on disk.
//
// The replays were recorded with --record from the input scripts beside them (*_script.json,
// whose "comment" says which frame does what). After a change to stage 1 or the gate makes them
// drift, record them again the same way, with a new empty settings file:
//   torvund --headless --scene stage_1 --frames 6060 --input stage1_clear_script.json
//           --record stage1_clear.json --settings NEW_FILE
// (2520 frames for stage1_continue), moving the script's frames where the new stage needs it.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/field_traits.hpp"
#include "tests/support/dump_reading.hpp"
#include "tests/support/game_run.hpp"

namespace torvund::testing {
namespace {
namespace fs = std::filesystem;

// stage1_clear: the gate loads in frame 5114, the stone is touched in 5346, the tally is accepted
// in 5807 and "Transition2" loads in 5927.
constexpr int kClearFrames = 6060;
constexpr int kClearBeforeTheStone = 5340;  // every pickup of the gate taken, the stone just ahead
// stage1_continue: the last life goes in frame 1991 and the game-over menu is up from 2171; the
// continue is taken in 2203, the pause menu opened in 2343 and "open_title_01" loads in 2383.
constexpr int kContinueFrames = 2520;
constexpr int kGameOverMenu = 2202;
constexpr int kPlayingOn = 2333;  // continued, a few steps walked, the pause menu not yet opened

fs::path replay(const std::string& name) { return fs::path(TORVUND_TEST_FIXTURES) / "replays" / (name + ".json"); }

class Stage1Replay : public ::testing::Test {
 protected:
  // Plays the first `frames` frames of a replay with a settings file of its own.
  static GameRun play(const std::string& name, int frames) { return play_game(replay(name), frames); }
};

const Json* object(const Json& dump, const std::string& name) { return dump_object(dump, name); }
const Json& fields(const Json& object, const std::string& type) { return dump_fields(object, type); }

// A replay is only checked as far as its hashes go: they must reach its last frame.
void expect_hashes_to_the_end(const std::string& name, int frames) {
  std::ifstream in(replay(name));
  const Json r = Json::parse(in, nullptr, false);
  ASSERT_FALSE(r.is_discarded()) << name;
  EXPECT_EQ(r["scene"], "stage_1") << name;
  ASSERT_TRUE(r.contains("hashes") && !r["hashes"].empty()) << name << " is a script, not a recording";
  EXPECT_EQ(r["hashes"].size(), static_cast<std::size_t>(frames / 60)) << name << ": a hash for every second";
  EXPECT_EQ(r["hashes"].back()["frame"], frames) << name;
}

TEST_F(Stage1Replay, ClearPlaysThroughTheGateAndItsTallyIntoTheSecondTitleCard) {
  expect_hashes_to_the_end("stage1_clear", kClearFrames);

  const GameRun before = play("stage1_clear", kClearBeforeTheStone);
  ASSERT_FALSE(before.state.is_discarded());
  ASSERT_EQ(before.state["scene"], "stage_1_gate");
  EXPECT_EQ(before.state["build_index"], 5);
  const Json& bs = before.state["statics"];
  EXPECT_EQ(bs["LifeSystem.lifeNumbers"], 3);
  for (const char* pickup : {"GemGate0", "GemGate1", "GemMound0", "GemMound1", "SoulGate", "GemStone0", "GemStone1"})
    EXPECT_EQ(object(before.state, pickup), nullptr) << pickup << " is taken";
  EXPECT_NE(object(before.state, "StageEnd"), nullptr) << "the stone is still ahead";
  // Game-wide state comes along through the door: the score and souls of stage 1 are still there.
  const int score = bs["ControlGeneralJuego.MyScore"].get<int>();
  const int souls = bs["ControlGeneralJuego.souls_collected"].get<int>();
  EXPECT_GT(score, 1000);
  EXPECT_EQ(souls, 8) << "seven souls of stage 1 and the gate's own";
  EXPECT_EQ(bs["CristalSystem.Cristales"], 1);
  const int bonus = fields(*object(before.state, "Control"), "ControlGeneralJuego")["BonusCount"].get<int>();

  const GameRun end = play("stage1_clear", kClearFrames);
  ASSERT_FALSE(end.state.is_discarded());
  EXPECT_EQ(end.state["scene"], "Transition2") << "the tally loads the next build index";
  EXPECT_EQ(end.state["build_index"], 6);
  const Json& st = end.state["statics"];
  // The tally counts the running score in steps of ten, then the stage bonus and the souls one by one.
  const int counted = (score + 9) / 10 * 10 + bonus + souls;
  EXPECT_EQ(st["ControlGeneralJuego.MyScore"], counted) << "score " << score << ", bonus " << bonus;
  EXPECT_EQ(st["ControlGeneralJuego.souls_collected"], 0) << "the tally turned the souls into score";
  EXPECT_EQ(st["LifeSystem.lifeNumbers"], 3);
  EXPECT_EQ(st["ControlGeneralJuego.ContinuesNum"], 4) << "three and the tunnel's, none spent";
  EXPECT_EQ(st["MagicObjectsSystem.Daga"], true);
  EXPECT_EQ(st["MagicObjectsSystem.Caldero"], true);
  EXPECT_EQ(st["CristalSystem.Cristales"], 0) << "the victory screen empties the crystals";

  ASSERT_FALSE(end.settings.is_discarded()) << end.settings_text;
  const Json& ints = end.settings["ints"];
  EXPECT_EQ(ints["LastScore"], counted);
  EXPECT_EQ(ints["High Score"], counted);
  EXPECT_EQ(ints["ejecuciones"], 4);
  EXPECT_EQ(ints["souls_saved"], 8);
  EXPECT_FALSE(ints.contains("mismuertes")) << "no continue was ever used";

  const GameRun again = play("stage1_clear", kClearFrames);
  EXPECT_EQ(again.state_text, end.state_text);
  EXPECT_EQ(again.settings_text, end.settings_text);
}

TEST_F(Stage1Replay, ContinueDiesTakesAContinueAtTheCheckpointAndQuitsToTheTitle) {
  expect_hashes_to_the_end("stage1_continue", kContinueFrames);

  const GameRun menu = play("stage1_continue", kGameOverMenu);
  ASSERT_FALSE(menu.state.is_discarded());
  ASSERT_EQ(menu.state["scene"], "stage_1");
  const Json& ms = menu.state["statics"];
  EXPECT_EQ(ms["LifeSystem.lifeNumbers"], 0);
  EXPECT_EQ(fields(*object(menu.state, "Heart_Torvund"), "LifeSystem")["Dead"], true);
  EXPECT_NE(object(menu.state, "MenuGameOver(Clone)"), nullptr);
  EXPECT_EQ(menu.state["time_scale"], 0.0) << "the game-over menu stops time";
  const int continues = ms["ControlGeneralJuego.ContinuesNum"].get<int>();
  EXPECT_EQ(continues, 3);
  // The checkpoint is the first save stone, not the start, and the menu put the hero on it.
  const Json& checkpoint = fields(*object(menu.state, "Control"), "ControlGeneralJuego")["Checkpoint"];
  const Json& stone = (*object(menu.state, "Checkpoint1"))["position"];
  EXPECT_FLOAT_EQ(checkpoint[0].get<float>(), stone[0].get<float>());
  EXPECT_FLOAT_EQ(checkpoint[1].get<float>(), stone[1].get<float>());
  const Json& at = (*object(menu.state, "Torvund_player"))["position"];
  EXPECT_FLOAT_EQ(at[0].get<float>(), checkpoint[0].get<float>());
  EXPECT_FLOAT_EQ(at[1].get<float>(), checkpoint[1].get<float>());

  const GameRun on = play("stage1_continue", kPlayingOn);
  ASSERT_FALSE(on.state.is_discarded());
  ASSERT_EQ(on.state["scene"], "stage_1");
  EXPECT_EQ(on.state["statics"]["LifeSystem.lifeNumbers"], 3) << "a continue gives the lives back";
  EXPECT_EQ(on.state["statics"]["ControlGeneralJuego.ContinuesNum"], continues - 1);
  EXPECT_EQ(fields(*object(on.state, "Heart_Torvund"), "LifeSystem")["Dead"], false);
  EXPECT_EQ(object(on.state, "MenuGameOver(Clone)"), nullptr);
  EXPECT_EQ(on.state["time_scale"], 1.0);
  const float x = (*object(on.state, "Torvund_player"))["position"][0].get<float>();
  EXPECT_LT(x, checkpoint[0].get<float>() - 1.0f) << "the hero walks again, from the checkpoint";
  EXPECT_GT(x, checkpoint[0].get<float>() - 5.0f);

  const GameRun end = play("stage1_continue", kContinueFrames);
  ASSERT_FALSE(end.state.is_discarded());
  EXPECT_EQ(end.state["scene"], "open_title_01") << "quit from the pause menu";
  EXPECT_EQ(end.state["build_index"], 0);
  const Json& st = end.state["statics"];
  EXPECT_EQ(st["ControlGeneralJuego.ContinuesNum"], continues - 1);
  EXPECT_EQ(st["LifeSystem.lifeNumbers"], 3);
  const int score = st["ControlGeneralJuego.MyScore"].get<int>();
  EXPECT_EQ(score, ms["ControlGeneralJuego.MyScore"]) << "nothing scored after the game over";
  EXPECT_GT(score, 0);

  ASSERT_FALSE(end.settings.is_discarded()) << end.settings_text;
  const Json& ints = end.settings["ints"];
  EXPECT_EQ(ints["LastScore"], score);
  EXPECT_EQ(ints["mismuertes"], 1) << "one continue used";

  const GameRun again = play("stage1_continue", kContinueFrames);
  EXPECT_EQ(again.state_text, end.state_text);
  EXPECT_EQ(again.settings_text, end.settings_text);
}

}  // namespace
}  // namespace torvund::testing
