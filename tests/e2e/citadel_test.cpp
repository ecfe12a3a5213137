// The Black Citadel (chapter 6), played by the game binary headless and read back from its
// state traces and dumps:
//  - its title card "Transition5" leads into the outer halls;
//  - the scripted routes (tests/fixtures/scripts/citadel1_route.json and citadel2_route.json,
//    whose "comment" says which frame does what) cross the outer halls, where each kind is met
//    alone, and the inner keep, where they come together, without losing a life, meeting every
//    kind and every projectile on the way, and end in the tallies: citadel_2, then the second
//    boss's arena;
//  - the recorded clears (tests/fixtures/replays/citadel1_clear.json, citadel2_clear.json) play
//    to their last hash.
// The replays were recorded from the route scripts with a new empty settings file:
//   torvund --headless --scene citadel_1 --frames 3780 --input citadel1_route.json
//           --record citadel1_clear.json --settings NEW_FILE
//   torvund --headless --scene citadel_2 --frames 4260 --input citadel2_route.json
//           --record citadel2_clear.json --settings NEW_FILE
// After a change to a stage or a kind makes them drift, move the scripts' frames where the
// stages now need them and record both again the same way.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/field_traits.hpp"
#include "tests/support/dump_reading.hpp"
#include "tests/support/game_run.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kFirstHallsFrames = 3780;  // the tally accepted in 3610, citadel_2 loaded in 3730
constexpr int kFirstAtTheGate = 2580;    // the eye shot down, the gate just ahead
constexpr int kKeepFrames = 4260;        // the tally accepted in 4110, the second boss's arena in 4230
constexpr int kKeepAtTheGate = 3080;

fs::path fixture(const std::string& relative) { return fs::path(TORVUND_TEST_FIXTURES) / relative; }

// One run of the binary: its last state, and the names of the traced objects seen on the way.
struct Played {
  Json state;
  std::set<std::string> seen;
  std::vector<float> lives;  // per traced frame
};

class CitadelRun : public ::testing::Test {
 protected:
  // Plays an input file (none: no input) for `frames`; `start` names the scene when the file does not; the
  // objects named in `traced` are followed frame by frame.
  static Played play(const std::string& input, int frames, const std::string& start = "",
                     const std::string& traced = "") {
    const TempContent scratch;
    const fs::path trace = scratch.path("trace.jsonl");
    std::string extra;
    if (!start.empty()) extra += " --scene " + start;
    if (!traced.empty()) extra += " --trace " + trace.string() + " --trace-objects '" + traced + "'";
    Played p;
    p.state = play_game(input.empty() ? fs::path() : fixture(input), frames, extra).state;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
      const Json frame = Json::parse(line, nullptr, false);
      if (!frame.is_object()) continue;
      const Json& st = frame["state"];
      for (const Json& o : st["objects"]) p.seen.insert(o["name"].get<std::string>());
      p.lives.push_back(st["statics"]["LifeSystem.lifeNumbers"].get<float>());
    }
    return p;
  }
};

float y_of(const Json& state, const std::string& name) { return (*dump_object(state, name))["position"][1]; }

TEST_F(CitadelRun, TheTitleCardLeadsIntoTheOuterHalls) {
  const Played p = play("", 300, "Transition5");
  ASSERT_TRUE(p.state.is_object());
  EXPECT_EQ(p.state["scene"], "citadel_1");
  EXPECT_EQ(p.state["build_index"], build_index_of("Transition5") + 1);
}

const char* const kProjectiles =
    "CitadelBolt(Clone),CitadelSpinner(Clone),CitadelRiser(Clone),CitadelSeeker(Clone),CitadelSeekerBurst(Clone),"
    "CitadelMortar(Clone),CitadelShockWave(Clone),CitadelPunch(Clone)";

TEST_F(CitadelRun, TheOuterHallsMeetEveryKindAloneAndEndInTheTally) {
  const std::string route = "scripts/citadel1_route.json";
  const Played gate = play(route, kFirstAtTheGate, "", kProjectiles);
  const Json& a = gate.state;
  ASSERT_TRUE(a.is_object());
  ASSERT_EQ(a["scene"], "citadel_1");
  for (const char* kind : {"CitadelBolt(Clone)", "CitadelSpinner(Clone)", "CitadelRiser(Clone)", "CitadelSeeker(Clone)",
                           "CitadelMortar(Clone)", "CitadelShockWave(Clone)", "CitadelPunch(Clone)"})
    EXPECT_TRUE(gate.seen.count(kind)) << kind << " was met";
  EXPECT_TRUE(gate.seen.count("CitadelSeekerBurst(Clone)")) << "the homing eye was shot down";
  for (float lives : gate.lives) ASSERT_EQ(lives, 3.0f) << "a clear without a hit";
  EXPECT_EQ(dump_object(a, "Flyer1"), nullptr) << "shot down";
  EXPECT_EQ(dump_object(a, "Flyer2"), nullptr) << "shot down";
  // What the hero's shots do not end is still at its work.
  for (const char* kind : {"Shuttle1", "Shuttle2", "Skull", "Skull2", "Spawner1", "Tree1", "Claw1", "Claw2", "Spikes1"})
    EXPECT_NE(dump_object(a, kind), nullptr) << kind;
  EXPECT_GT(a["statics"]["ControlGeneralJuego.MyScore"].get<int>(), 100);

  const Played end = play(route, kFirstHallsFrames);
  ASSERT_TRUE(end.state.is_object());
  EXPECT_EQ(end.state["scene"], "citadel_2") << "the tally leads into the inner keep";
  EXPECT_EQ(end.state["build_index"], build_index_of("citadel_1") + 1);
}

TEST_F(CitadelRun, TheInnerKeepCombinesThemAndEndsInTheTally) {
  const std::string route = "scripts/citadel2_route.json";
  const Played gate = play(route, kKeepAtTheGate, "", kProjectiles);
  const Json& a = gate.state;
  ASSERT_TRUE(a.is_object());
  ASSERT_EQ(a["scene"], "citadel_2");
  for (const char* kind :
       {"CitadelBolt(Clone)", "CitadelSpinner(Clone)", "CitadelRiser(Clone)", "CitadelSeeker(Clone)",
        "CitadelMortar(Clone)", "CitadelShockWave(Clone)", "CitadelPunch(Clone)", "CitadelSeekerBurst(Clone)"})
    EXPECT_TRUE(gate.seen.count(kind)) << kind;
  for (float lives : gate.lives) ASSERT_EQ(lives, 3.0f) << "a clear without a hit";
  for (const char* flyer : {"Flyer1", "Flyer3", "Flyer4"}) EXPECT_EQ(dump_object(a, flyer), nullptr) << flyer;
  ASSERT_NE(dump_object(a, "Flyer2"), nullptr) << "the rising one rose out of reach";
  EXPECT_GT(y_of(a, "Flyer2"), 12.0f);

  const Played end = play(route, kKeepFrames);
  ASSERT_TRUE(end.state.is_object());
  EXPECT_EQ(end.state["scene"], "boss2_arena");
  EXPECT_EQ(end.state["build_index"], build_index_of("citadel_2") + 1);
  EXPECT_EQ(end.state["statics"]["LifeSystem.lifeNumbers"], 3);
}

// A recording plays back only as far as its hashes go: they must reach its last frame.
void expect_hashes_to_the_end(const std::string& name, const std::string& scene, int frames) {
  std::ifstream in(fixture("replays/" + name + ".json"));
  const Json r = Json::parse(in, nullptr, false);
  ASSERT_FALSE(r.is_discarded()) << name;
  EXPECT_EQ(r["scene"], scene) << name;
  ASSERT_TRUE(r.contains("hashes") && !r["hashes"].empty()) << name << " is a script, not a recording";
  EXPECT_EQ(r["hashes"].size(), static_cast<std::size_t>(frames / 60)) << name << ": a hash for every second";
}

struct ClearCase {
  const char* replay;
  const char* scene;
  int frames;
  const char* ends_in;
};

class CitadelClear : public CitadelRun, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(CitadelClear, TheRecordedClearPlaysBackToTheEnd) {
  const ClearCase c = GetParam();
  expect_hashes_to_the_end(c.replay, c.scene, c.frames);
  const Played end = play(std::string("replays/") + c.replay + ".json", c.frames);
  ASSERT_TRUE(end.state.is_object());
  EXPECT_EQ(end.state["scene"], c.ends_in);
  EXPECT_EQ(end.state["statics"]["LifeSystem.lifeNumbers"], 3);
}

INSTANTIATE_TEST_SUITE_P(Replays, CitadelClear,
                         ::testing::Values(ClearCase{"citadel1_clear", "citadel_1", kFirstHallsFrames, "citadel_2"},
                                           ClearCase{"citadel2_clear", "citadel_2", kKeepFrames, "boss2_arena"}),
                         [](const auto& p) { return std::string(p.param.replay); });

}  // namespace
}  // namespace torvund::testing
