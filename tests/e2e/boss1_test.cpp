// The first boss's arena played by the game binary and read back from its state dumps:
//  - the scripted route (tests/fixtures/scripts/boss1_route.json, whose "comment" says which
//    frame does what) enters the arena, locks it at the barrier, meets the boss's attacks,
//    empties its life bar, wins and goes on through the tally to "Transition3";
//  - its recorded replay (tests/fixtures/replays/boss1_clear.json) plays to its last hash and
//    twice the same.
// The replay was recorded from the route script with a new empty settings file:
//   torvund --headless --scene boss1_arena --frames 2220 --input boss1_route.json
//           --record boss1_clear.json --settings NEW_FILE
// After a change to the arena or the boss makes it drift, move the script's frames where the
// fight now needs them and record it again the same way (tools/record_replays.sh boss1_clear).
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

constexpr int kRaining = 290;        // the first rain of faces, the camera shaking
constexpr int kHexInFlight = 700;    // a hex on its way to the hero at the wall
constexpr int kMidFight = 900;       // the bar half drained
constexpr int kPanelOpen = 1500;     // the boss gone, the victory panel up
constexpr int kReplayFrames = 2220;  // the tally accepted in 2046, Transition3 from 2167

const fs::path kRoute = fs::path(TORVUND_TEST_FIXTURES) / "scripts" / "boss1_route.json";
const fs::path kReplay = fs::path(TORVUND_TEST_FIXTURES) / "replays" / "boss1_clear.json";

const Json& fields(const Json& state, const std::string& object, const std::string& type) {
  static const Json kNone = Json::object();
  const Json* o = dump_object(state, object);
  return o != nullptr ? dump_fields(*o, type) : kNone;
}
int stat_int(const Json& state, const char* key) { return state["statics"][key].get<int>(); }
int count_named(const Json& state, const std::string& name) {
  int n = 0;
  for (const Json& o : state["objects"]) n += o["name"] == name;
  return n;
}

TEST(Boss1Run, TheRouteLocksTheArenaMeetsTheAttacksDrainsTheBarAndWins) {
  const GameRun rain = play_game(kRoute, kRaining);
  const Json& a = rain.state;
  ASSERT_TRUE(a.is_object());
  ASSERT_EQ(a["scene"], "boss1_arena");
  const Json& camera = fields(a, "Main Camera", "ClampCamera");
  EXPECT_FALSE(camera["CamHero"].get<bool>()) << "locked by the barrier";
  EXPECT_TRUE(camera["InBossBattle"].get<bool>());
  EXPECT_TRUE(camera["shake"].get<bool>());
  EXPECT_GE(count_named(a, "Boss1Face(Clone)"), 1);
  EXPECT_EQ(fields(a, "ControlMusic", "AudioSource")["clip"], "theme_boss1");
  EXPECT_NEAR(fields(a, "Control", "ControlGeneralJuego")["Checkpoint"][0].get<float>(),
              (*dump_object(a, "Save2"))["position"][0].get<float>(), 1e-3f)
      << "the arena's checkpoint";

  const GameRun hex = play_game(kRoute, kHexInFlight);
  EXPECT_GE(count_named(hex.state, "Boss1Orb(Clone)"), 1);

  const GameRun mid = play_game(kRoute, kMidFight);
  const Json& b = mid.state;
  const int life = fields(b, "Boss1", "Boss1")["Life"].get<int>();
  EXPECT_GT(life, 0);
  EXPECT_LT(life, 20);
  EXPECT_NE((*dump_object(b, "Boss1"))["position"][0].get<float>(), 4.0f) << "it has jumped";
  EXPECT_EQ(fields(b, "LifeBar", "Image")["sprite"], "boss_lifebar/life" + std::to_string(life));
  EXPECT_GT(stat_int(b, "LifeSystem.lifeNumbers"), 0);

  const GameRun won = play_game(kRoute, kPanelOpen);
  const Json& c = won.state;
  EXPECT_EQ(dump_object(c, "Boss1"), nullptr);
  EXPECT_EQ(dump_object(c, "LifeBar"), nullptr) << "emptied and gone";
  EXPECT_EQ(count_named(c, "PantallaVictoria 1(Clone)"), 1);
  EXPECT_EQ(fields(c, "ControlMusic", "AudioSource")["clip"], "theme_boss1_victory");
  const int score = stat_int(c, "ControlGeneralJuego.MyScore");
  EXPECT_GE(score, 21 * 150) << "twenty hits at least, the death and the tally's bonus";

  const GameRun after = play_game(kRoute, kReplayFrames);
  const Json& d = after.state;
  ASSERT_TRUE(d.is_object());
  EXPECT_EQ(d["scene"], "Transition3");
  EXPECT_EQ(d["build_index"], build_index_of("boss1_arena") + 1);
  EXPECT_EQ(stat_int(d, "ControlGeneralJuego.MyScore"), score) << "the tally's total carries on";
  ASSERT_TRUE(after.settings.is_object());
  EXPECT_EQ(after.settings["ints"]["LastScore"], stat_int(d, "ControlGeneralJuego.MyScore"));
}

TEST(Boss1Replay, TheRecordedFightPlaysToItsLastHashTwiceTheSame) {
  std::ifstream in(kReplay);
  const Json r = Json::parse(in, nullptr, false);
  ASSERT_FALSE(r.is_discarded());
  EXPECT_EQ(r["scene"], "boss1_arena");
  ASSERT_TRUE(r.contains("hashes") && !r["hashes"].empty()) << "a recording, not a script";
  EXPECT_EQ(r["hashes"].size(), static_cast<std::size_t>(kReplayFrames / 60)) << "a hash for every second";
  EXPECT_EQ(r["hashes"].back()["frame"], kReplayFrames);

  const GameRun first = play_game(kReplay, kReplayFrames);
  ASSERT_TRUE(first.state.is_object());
  EXPECT_EQ(first.state["scene"], "Transition3");
  const GameRun again = play_game(kReplay, kReplayFrames);
  EXPECT_EQ(again.state_text, first.state_text);
  EXPECT_EQ(again.settings_text, first.settings_text);
}

}  // namespace
}  // namespace torvund::testing
