// The graveyard, played by the game binary from scripted input (tests/fixtures/scripts/
// graveyard_route.json) and read back from its state dumps: the hero holds the middle of the
// cemetery, shooting left and right, survives the 56 s night, is paid for every ghost still
// about, and the tally leads on to the next scene of the build. Its recorded replay
// (tests/fixtures/replays/graveyard_clear.json) plays to its last hash, twice the same; after a
// change to the night, record it again with tools/record_replays.sh.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/field_traits.hpp"
#include "tests/support/game_run.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kBeforeTheEnd = 3300;   // 55 s of play: the night not yet over
constexpr int kPanelOpen = 3700;      // the countdown ended at 3361, the panel 5 s later
constexpr int kAfterTheTally = 4800;  // the tally accepted at 4561, its scene load 2 s later

const std::string kRoute = std::string(TORVUND_TEST_FIXTURES) + "/scripts/graveyard_route.json";
const std::string kReplay = std::string(TORVUND_TEST_FIXTURES) + "/replays/graveyard_clear.json";

GameRun play(int frames, const std::string& input = kRoute) { return play_game(input, frames, "--scene graveyard"); }

int count_named(const Json& state, const std::string& part) {
  int n = 0;
  for (const Json& o : state["objects"]) n += o["name"].get<std::string>().find(part) != std::string::npos;
  return n;
}

TEST(GraveyardRun, TheHeroSurvivesTheNightIsPaidAndGoesOn) {
  const GameRun before = play(kBeforeTheEnd);
  ASSERT_TRUE(before.state.is_object());
  EXPECT_EQ(before.state["scene"], "graveyard");
  EXPECT_EQ(count_named(before.state, "PantallaVictoria 1(Clone)"), 0);
  EXPECT_GT(count_named(before.state, "GhostSpawn"), 0) << "the ghost generators still work";

  const GameRun night = play(kPanelOpen);
  const Json& a = night.state;
  ASSERT_TRUE(a.is_object());
  EXPECT_EQ(a["scene"], "graveyard");
  EXPECT_GT(a["statics"]["LifeSystem.lifeNumbers"].get<int>(), 0) << "the hero lived through it";
  EXPECT_EQ(count_named(a, "PantallaVictoria 1(Clone)"), 1);
  EXPECT_EQ(count_named(a, "GhostGraveyard"), 0) << "every ghost gone at the end";
  EXPECT_EQ(count_named(a, "GhostSpawn"), 0) << "the object generators leave with the night";
  EXPECT_GT(a["statics"]["ControlGeneralJuego.souls_collected"].get<int>(), 5);

  const GameRun after = play(kAfterTheTally);
  const Json& b = after.state;
  ASSERT_TRUE(b.is_object());
  EXPECT_EQ(b["build_index"], build_index_of("graveyard") + 1);
  EXPECT_EQ(b["scene"], "Transition4");
  ASSERT_TRUE(after.settings.is_object());
  EXPECT_GT(after.settings["ints"]["ejecuciones"].get<int>(), 5) << "every ghost counted as slain";
}

TEST(GraveyardReplay, TheRecordedNightPlaysToItsLastHashTwiceTheSame) {
  std::ifstream in(kReplay);
  const Json r = Json::parse(in, nullptr, false);
  ASSERT_FALSE(r.is_discarded());
  ASSERT_TRUE(r.contains("hashes") && !r["hashes"].empty()) << "a recording, not a script";
  EXPECT_EQ(r["hashes"].back()["frame"], kAfterTheTally);

  const GameRun first = play(kAfterTheTally, kReplay);
  ASSERT_TRUE(first.state.is_object());
  EXPECT_EQ(first.state["scene"], "Transition4");
  const GameRun again = play(kAfterTheTally, kReplay);
  EXPECT_EQ(again.state.dump(), first.state.dump());
  EXPECT_EQ(again.settings.dump(), first.settings.dump());
}

}  // namespace
}  // namespace torvund::testing
