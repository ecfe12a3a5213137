// The graveyard, played by the game binary from scripted input (tests/fixtures/scripts/
// graveyard_route.json) and read back from its state dumps: the hero holds the middle of the
// cemetery, shooting left and right, survives the 56 s night, is paid for every ghost still
// about, and the tally leads on to the next scene of the build.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/scene/field_traits.hpp"
#include "tests/support/run_binary.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kBeforeTheEnd = 3300;   // 55 s of play: the night not yet over
constexpr int kPanelOpen = 3700;      // the countdown ended at 3361, the panel 5 s later
constexpr int kAfterTheTally = 4800;  // the tally accepted at 4561, its scene load 2 s later

struct NightRun {
  Json state;
  Json settings;
};

NightRun play(int frames) {
  const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(frames);
  const fs::path dump = fs::temp_directory_path() / ("torvund_graveyard_dump_" + tag + ".json");
  const fs::path settings = fs::temp_directory_path() / ("torvund_graveyard_settings_" + tag + ".json");
  fs::remove(settings);
  const BinaryRun run = run_binary("--headless --scene graveyard --frames " + std::to_string(frames) + " --input " +
                                   std::string(TORVUND_TEST_FIXTURES) + "/scripts/graveyard_route.json --settings " +
                                   settings.string() + " --dump " + dump.string());
  EXPECT_EQ(run.code, 0) << run.output.substr(0, 2000);
  NightRun out;
  std::ifstream d(dump);
  if (d) out.state = Json::parse(d, nullptr, false);
  std::ifstream s(settings);
  if (s) out.settings = Json::parse(s, nullptr, false);
  fs::remove(dump);
  fs::remove(settings);
  return out;
}

int count_named(const Json& state, const std::string& part) {
  int n = 0;
  for (const Json& o : state["objects"]) n += o["name"].get<std::string>().find(part) != std::string::npos;
  return n;
}

int build_index_of(const std::string& name) {
  std::ifstream in(fs::path(TORVUND_CONTENT_DIR) / "project.json");
  const Json project = Json::parse(in, nullptr, false);
  int i = 0;
  for (const Json& n : project["build_order"]) {
    if (n == name) return i;
    ++i;
  }
  return -1;
}

TEST(GraveyardRun, TheHeroSurvivesTheNightIsPaidAndGoesOn) {
  const NightRun before = play(kBeforeTheEnd);
  ASSERT_TRUE(before.state.is_object());
  EXPECT_EQ(before.state["scene"], "graveyard");
  EXPECT_EQ(count_named(before.state, "PantallaVictoria 1(Clone)"), 0);
  EXPECT_GT(count_named(before.state, "GhostSpawn"), 0) << "the ghost generators still work";

  const NightRun night = play(kPanelOpen);
  const Json& a = night.state;
  ASSERT_TRUE(a.is_object());
  EXPECT_EQ(a["scene"], "graveyard");
  EXPECT_GT(a["statics"]["LifeSystem.lifeNumbers"].get<int>(), 0) << "the hero lived through it";
  EXPECT_EQ(count_named(a, "PantallaVictoria 1(Clone)"), 1);
  EXPECT_EQ(count_named(a, "GhostGraveyard"), 0) << "every ghost gone at the end";
  EXPECT_EQ(count_named(a, "GhostSpawn"), 0) << "the object generators leave with the night";
  EXPECT_GT(a["statics"]["ControlGeneralJuego.souls_collected"].get<int>(), 5);

  const NightRun after = play(kAfterTheTally);
  const Json& b = after.state;
  ASSERT_TRUE(b.is_object());
  EXPECT_EQ(b["build_index"], build_index_of("graveyard") + 1);
  EXPECT_EQ(b["scene"], "Transition4");
  ASSERT_TRUE(after.settings.is_object());
  EXPECT_GT(after.settings["ints"]["ejecuciones"].get<int>(), 5) << "every ghost counted as slain";
}

}  // namespace
}  // namespace torvund::testing
