// Stage 3, the ruined hills, played by the game binary and read back from its state dumps and
// the settings file it leaves:
//  - the scripted route (tests/fixtures/scripts/stage3_route.json, whose "comment" says which
//    frame does what) meets every new kind in its own stretch and then together, shoots down
//    those that can be shot down, freezes the revenants and passes the spiders, and leaves by
//    the keep's gate for the first boss's arena "boss1_arena", whose victory holds the tally;
//  - its recorded replay (tests/fixtures/replays/stage3_clear.json) plays to its last hash and
//    twice the same.
// The replay was recorded from the route script with a new empty settings file:
//   torvund --headless --scene stage_3 --frames 6900 --input stage3_route.json
//           --record stage3_clear.json --settings NEW_FILE
// After a change to the stage or to a kind makes it drift, move the script's frames where the
// stage now needs them and record it again the same way.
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

constexpr int kBeforeTheStone = 6185;  // the last revenant frozen and leapt, the hermit ahead
constexpr int kInTheKeep = 6900;       // the hermit heard, the gate touched in 6504, the arena 5 s later
constexpr int kReplayFrames = 6900;

const fs::path kRoute = fs::path(TORVUND_TEST_FIXTURES) / "scripts" / "stage3_route.json";
const fs::path kReplay = fs::path(TORVUND_TEST_FIXTURES) / "replays" / "stage3_clear.json";

int stat_int(const Json& state, const char* key) { return state["statics"][key].get<int>(); }
const Json& fields(const Json& state, const std::string& object, const std::string& type) {
  static const Json kNone = Json::object();
  const Json* o = dump_object(state, object);
  return o != nullptr ? dump_fields(*o, type) : kNone;
}
float x_of(const Json& state, const std::string& object) { return (*dump_object(state, object))["position"][0]; }
float y_of(const Json& state, const std::string& object) { return (*dump_object(state, object))["position"][1]; }

TEST(Stage3Run, TheRouteMeetsEveryKindAndLeavesByTheKeepGate) {
  const GameRun before = play_game(kRoute, kBeforeTheStone);
  const Json& a = before.state;
  ASSERT_TRUE(a.is_object());
  ASSERT_EQ(a["scene"], "stage_3");
  EXPECT_GT(x_of(a, "Torvund_player"), 227.0f) << "past the last court, at the waystone";
  EXPECT_EQ(stat_int(a, "LifeSystem.lifeNumbers"), 3) << "the lives lost on the way were won back";

  // Shot down where each was taught, and in the broken hall.
  for (const char* enemy :
       {"Beetle1", "Beetle2", "Goblin1", "Goblin2", "Fox1", "Wisp1", "Wisp2", "Wisp3", "Rat1", "Rat2"})
    EXPECT_EQ(dump_object(a, enemy), nullptr) << enemy;
  // Each stretch woke its enemies as the hero entered it.
  for (const char* zone : {"GoblinWake", "FoxWake", "WispWake", "RatWake", "HallWake"})
    EXPECT_TRUE(fields(a, zone, "EnemyWakeZone")["woken"].get<bool>()) << zone;
  // What shots cannot end is still there: the spiders hop on, the revenants walk again or stand
  // frozen (the last one, leapt a moment ago), the leapt fox leapt down off the hall's stairs,
  // the hall's goblin fell into the spikes and paces there.
  for (const char* spider : {"Spider1", "Spider2", "Spider3", "Spider5"})
    EXPECT_NE(dump_object(a, spider), nullptr) << spider;
  ASSERT_NE(dump_object(a, "Revenant1"), nullptr);
  const Json& revenant = fields(a, "Revenant2", "EnemyMovement7");
  EXPECT_EQ(revenant["veces"], 0) << "frozen";
  EXPECT_EQ(revenant["speed"], 0.0);
  EXPECT_EQ(fields(a, "Revenant2", "Animator")["state"], "Frozen");
  ASSERT_NE(dump_object(a, "Fox2"), nullptr);
  EXPECT_LT(x_of(a, "Fox2"), 92.0f);
  EXPECT_LT(y_of(a, "Fox2"), 5.0f);
  ASSERT_NE(dump_object(a, "Goblin3"), nullptr);
  EXPECT_LT(y_of(a, "Goblin3"), 4.0f) << "in the pit";

  // The last checkpoint, the souls, the hearts, the continue.
  const Json& control = fields(a, "Control", "ControlGeneralJuego");
  EXPECT_NEAR(control["Checkpoint"][0].get<float>(), x_of(a, "Save4"), 1e-3f);
  EXPECT_EQ(stat_int(a, "ControlGeneralJuego.souls_collected"), 8);
  EXPECT_EQ(dump_object(a, "Life1"), nullptr);
  EXPECT_EQ(dump_object(a, "Life2"), nullptr);
  EXPECT_EQ(stat_int(a, "ControlGeneralJuego.ContinuesNum"), 4) << "three and the hall's";
  const int score = stat_int(a, "ControlGeneralJuego.MyScore");
  const int bonus = control["BonusCount"].get<int>();
  EXPECT_GT(score, 2000);
  EXPECT_GT(bonus, 0);

  // The keep's gate leads into the first boss's arena; score, continues and souls go with the
  // hero, to be tallied after the boss.
  const GameRun after = play_game(kRoute, kInTheKeep);
  const Json& b = after.state;
  ASSERT_TRUE(b.is_object());
  EXPECT_EQ(b["scene"], "boss1_arena");
  EXPECT_EQ(b["build_index"], build_index_of("stage_3") + 1);
  EXPECT_EQ(stat_int(b, "ControlGeneralJuego.MyScore"), score);
  EXPECT_EQ(stat_int(b, "ControlGeneralJuego.ContinuesNum"), 4);
  EXPECT_EQ(stat_int(b, "ControlGeneralJuego.souls_collected"), 8);
  EXPECT_EQ(stat_int(b, "LifeSystem.lifeNumbers"), 3);

  ASSERT_TRUE(after.settings.is_object()) << "the run wrote its settings";
  const Json& ints = after.settings["ints"];
  EXPECT_EQ(ints["LastScore"], score);
  EXPECT_EQ(ints["ejecuciones"], 8) << "the rats' deaths are not counted";
  EXPECT_EQ(ints["souls_saved"], 8);
}

TEST(Stage3Replay, TheRecordedClearPlaysToItsLastHashTwiceTheSame) {
  std::ifstream in(kReplay);
  const Json r = Json::parse(in, nullptr, false);
  ASSERT_FALSE(r.is_discarded());
  EXPECT_EQ(r["scene"], "stage_3");
  ASSERT_TRUE(r.contains("hashes") && !r["hashes"].empty()) << "a recording, not a script";
  EXPECT_EQ(r["hashes"].size(), static_cast<std::size_t>(kReplayFrames / 60)) << "a hash for every second";
  EXPECT_EQ(r["hashes"].back()["frame"], kReplayFrames);

  const GameRun first = play_game(kReplay, kReplayFrames);
  ASSERT_TRUE(first.state.is_object());
  EXPECT_EQ(first.state["scene"], "boss1_arena");
  EXPECT_EQ(first.settings["ints"]["ejecuciones"], 8);
  const GameRun again = play_game(kReplay, kReplayFrames);
  EXPECT_EQ(again.state_text, first.state_text);
  EXPECT_EQ(again.settings_text, first.settings_text);
}

}  // namespace
}  // namespace torvund::testing
