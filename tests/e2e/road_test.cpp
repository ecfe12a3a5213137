// The motorcycle road (chapter 5), played by the game binary headless and read back from its
// state dumps:
//  - its route (tests/fixtures/scripts/road_route.json, planned by tools/road/plan_route.py):
//    from the title card "Transition4" down the whole road without a hit, aiming at the
//    lanterns with the mouse pointer and the right stick and firing, into the Black Citadel's
//    gate, through the tally and on to the next scene of the build;
//  - two recorded replays (tests/fixtures/replays): road_clear.json, recorded from that route,
//    and road_continue.json, in which the rider loses every life on the road, takes the
//    game-over menu's continue, rides on from where the road stopped, and quits from the pause
//    menu. Each holds a state hash for every second, so a run that departs from its recording
//    stops with exit code 3.
//
// After a change to the road, its course or the rider, plan the route again and record both
// replays again with a new empty settings file:
//   python3 tools/road/plan_route.py content/scenes/road.json tests/fixtures/scripts/road_route.json
//   torvund --headless --scene Transition4 --frames 5720 --input tests/fixtures/scripts/road_route.json
//           --record tests/fixtures/replays/road_clear.json --settings NEW_FILE
//   torvund --headless --scene road --frames 1140 --input tests/fixtures/replays/road_continue_script.json
//           --record tests/fixtures/replays/road_continue.json --settings NEW_FILE
// (moving the frames of the continue script where the road needs them).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/scene/field_traits.hpp"
#include "tests/support/dump_reading.hpp"
#include "tests/support/run_binary.hpp"

namespace torvund::testing {
namespace {
namespace fs = std::filesystem;

// The route: the road's first frame is 242, and course time t falls in frame 241 + 60 t.
constexpr int kRoadLoaded = 250;
constexpr int kFirstLanternAimed = 1850;  // the pointer put on the first lantern (t 26.0 + 20 frames)
constexpr int kSecondLantern = 2560;      // t 38.6: the right stick carried the pointer to the second
constexpr int kAtTheGate = 4990;          // t 79.15: the gate over the rider, the road's end ahead
constexpr int kRouteFrames = 5720;        // the tally accepted in 5534, the next scene 2 s on
// The continue replay, from the road itself.
constexpr int kContinueMenu = 870;  // every life lost in 666, the game-over menu up in 846
constexpr int kRidingOn = 990;      // continued in 880, the wreck gone, riding again
constexpr int kContinueFrames = 1140;

struct Played {
  Json dump;
  std::string dump_text;
  Json settings;
  std::string settings_text;
};

std::string read_text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path fixture(const std::string& relative) { return fs::path(TORVUND_TEST_FIXTURES) / relative; }

// The scene's index in the shipped build order, or -1.
int build_index_of(const std::string& name) {
  std::ifstream in(fs::path(TORVUND_CONTENT_DIR) / "project.json");
  const Json project = Json::parse(in, nullptr, false);
  if (!project.is_object() || !project.contains("build_order")) return -1;
  int i = 0;
  for (const Json& n : project["build_order"]) {
    if (n == name) return i;
    ++i;
  }
  return -1;
}

class RoadRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("torvund_road_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Plays the first `frames` frames of an input file (a script or a recording) with a
  // settings file of its own; `start` names the scene when the file does not.
  Played play(const std::string& input, int frames, const std::string& tag, const std::string& start = "") {
    const fs::path dump = dir_ / (tag + "_dump.json");
    const fs::path settings = dir_ / (tag + "_settings.json");
    const BinaryRun run = run_binary("--headless " + (start.empty() ? "" : "--scene " + start + " ") + "--frames " +
                                     std::to_string(frames) + " --input " + fixture(input).string() + " --settings " +
                                     settings.string() + " --dump " + dump.string());
    EXPECT_EQ(run.code, 0) << "exit code 3 is a replay that drifted from its recording: " << run.output;
    Played p;
    p.dump_text = read_text(dump);
    p.dump = Json::parse(p.dump_text, nullptr, false);
    p.settings_text = read_text(settings);
    p.settings = Json::parse(p.settings_text, nullptr, false);
    return p;
  }

  fs::path dir_;
};

const Json* object(const Json& dump, const std::string& name) { return dump_object(dump, name); }
const Json& fields(const Json& dump, const std::string& name, const std::string& type) {
  static const Json kNone = Json::object();
  const Json* o = object(dump, name);
  return o != nullptr ? dump_fields(*o, type) : kNone;
}
float x_of(const Json& dump, const std::string& name) { return (*object(dump, name))["position"][0].get<float>(); }
float y_of(const Json& dump, const std::string& name) { return (*object(dump, name))["position"][1].get<float>(); }

TEST_F(RoadRun, TheRouteRidesFromTheTitleCardIntoTheGateUnhurtAndOnThroughTheTally) {
  const std::string route = "scripts/road_route.json";
  const Played start = play(route, kRoadLoaded, "start", "Transition4");
  ASSERT_FALSE(start.dump.is_discarded());
  ASSERT_EQ(start.dump["scene"], "road") << "the title card leads onto the road";
  EXPECT_EQ(start.dump["build_index"], build_index_of("Transition4") + 1);
  EXPECT_NEAR(x_of(start.dump, "PlayerMoto"), 0.0f, 1e-3f);
  EXPECT_NEAR(y_of(start.dump, "PlayerMoto"), -3.0f, 0.05f);
  const Json& camera = (*object(start.dump, "Main Camera"))["position"];
  EXPECT_NEAR(camera[0].get<float>(), 0.0f, 1e-4f) << "the road's camera holds where the scene put it";
  EXPECT_NEAR(camera[1].get<float>(), 0.5f, 1e-4f);

  // The first lantern hovers on the left; the mouse pointer is on it and the rider keeps out
  // of its reach, firing.
  const Played first = play(route, kFirstLanternAimed, "first", "Transition4");
  ASSERT_NE(object(first.dump, "RoadLantern(Clone)"), nullptr);
  EXPECT_NEAR(x_of(first.dump, "PointerMoto"), x_of(first.dump, "RoadLantern(Clone)"), 0.05f);
  EXPECT_NEAR(y_of(first.dump, "PointerMoto"), y_of(first.dump, "RoadLantern(Clone)"), 0.05f);
  EXPECT_EQ(fields(first.dump, "PointerMoto", "ControlPointerMoto")["onScreenPointer"], true);
  EXPECT_GT(x_of(first.dump, "PlayerMoto"), 1.0f) << "out of its reach";

  // The second, on the right: the right stick has carried the pointer over to it.
  const Played second = play(route, kSecondLantern, "second", "Transition4");
  EXPECT_EQ(fields(second.dump, "PointerMoto", "ControlPointerMoto")["onScreenPointer"], false);
  EXPECT_NEAR(x_of(second.dump, "PointerMoto"), x_of(second.dump, "RoadLantern(Clone)"), 0.1f);
  EXPECT_LT(x_of(second.dump, "PlayerMoto"), -1.0f) << "out of its reach";

  // The gate of the citadel stands over the rider; not a life lost on the way.
  const Played gate = play(route, kAtTheGate, "gate", "Transition4");
  ASSERT_EQ(gate.dump["scene"], "road");
  const Json& gs = gate.dump["statics"];
  EXPECT_EQ(gs["LifeSystem.lifeNumbers"], 3);
  ASSERT_NE(object(gate.dump, "RoadGate(Clone)"), nullptr);
  const float depth = fields(gate.dump, "RoadGate(Clone)", "RoadsideProp")["depth"].get<float>();
  EXPECT_GT(depth, 1.2f) << "the rider's row lies at depth 1.23";
  EXPECT_LT(depth, 1.5f);
  EXPECT_EQ(object(gate.dump, "PantallaVictoria 1(Clone)"), nullptr) << "the end lies just ahead";
  const int score = gs["ControlGeneralJuego.MyScore"].get<int>();
  const int souls = gs["ControlGeneralJuego.souls_collected"].get<int>();
  EXPECT_GT(score, 400) << "gems taken along the way";
  EXPECT_GE(souls, 4);
  EXPECT_EQ(object(gate.dump, "MotoBones(Clone)"), nullptr);

  const Played end = play(route, kRouteFrames, "end", "Transition4");
  ASSERT_FALSE(end.dump.is_discarded());
  EXPECT_EQ(end.dump["scene"], "tobecontinued");
  EXPECT_EQ(end.dump["build_index"], build_index_of("road") + 1) << "the tally loads the next scene of the build";
  const Json& st = end.dump["statics"];
  EXPECT_EQ(st["LifeSystem.lifeNumbers"], 3);
  EXPECT_EQ(st["ControlGeneralJuego.souls_collected"], 0) << "the tally turned the souls into score";
  EXPECT_GE(st["ControlGeneralJuego.MyScore"].get<int>(), score + souls);
  ASSERT_FALSE(end.settings.is_discarded()) << end.settings_text;
  EXPECT_EQ(end.settings["ints"]["LastScore"], st["ControlGeneralJuego.MyScore"]);
  EXPECT_FALSE(end.settings["ints"].contains("mismuertes")) << "no continue was used";
}

// A recording plays back only as far as its hashes go: they must reach its last frame.
void expect_hashes_to_the_end(const std::string& name, const std::string& scene, int frames) {
  std::ifstream in(fixture("replays/" + name + ".json"));
  const Json r = Json::parse(in, nullptr, false);
  ASSERT_FALSE(r.is_discarded()) << name;
  EXPECT_EQ(r["scene"], scene) << name;
  ASSERT_TRUE(r.contains("hashes") && !r["hashes"].empty()) << name << " is a script, not a recording";
  EXPECT_EQ(r["hashes"].size(), static_cast<std::size_t>(frames / 60)) << name << ": a hash for every second";
  EXPECT_EQ(r["hashes"].back()["frame"], frames / 60 * 60) << name;
}

TEST_F(RoadRun, TheRecordedClearPlaysBackToTheEnd) {
  expect_hashes_to_the_end("road_clear", "Transition4", kRouteFrames);
  const Played end = play("replays/road_clear.json", kRouteFrames, "end");
  ASSERT_FALSE(end.dump.is_discarded());
  EXPECT_EQ(end.dump["scene"], "tobecontinued");
  EXPECT_EQ(end.dump["statics"]["LifeSystem.lifeNumbers"], 3);
}

TEST_F(RoadRun, TheRecordedContinueDiesContinuesWhereTheRoadStoppedAndQuits) {
  expect_hashes_to_the_end("road_continue", "road", kContinueFrames);
  const std::string replay = "replays/road_continue.json";

  const Played menu = play(replay, kContinueMenu, "menu");
  ASSERT_FALSE(menu.dump.is_discarded());
  ASSERT_EQ(menu.dump["scene"], "road");
  EXPECT_EQ(menu.dump["statics"]["LifeSystem.lifeNumbers"], 0);
  EXPECT_EQ(menu.dump["time_scale"], 0.0) << "the game-over menu stops time";
  ASSERT_NE(object(menu.dump, "MenuGameOver(Clone)"), nullptr);
  ASSERT_NE(object(menu.dump, "MotoBones(Clone)"), nullptr) << "the wreck lies where the rider fell";
  const Json& rider = fields(menu.dump, "PlayerMoto", "MotoPlayer");
  EXPECT_EQ(rider["veces"], 0.0);
  EXPECT_EQ(rider["Hair_states"], 2);
  const float stopped = fields(menu.dump, "Course", "RoadCourse")["clock"].get<float>();
  EXPECT_NEAR(x_of(menu.dump, "PlayerMoto"), 0.0f, 1e-3f) << "back at the checkpoint, the road's start";

  const Played on = play(replay, kRidingOn, "on");
  ASSERT_FALSE(on.dump.is_discarded());
  ASSERT_EQ(on.dump["scene"], "road");
  const Json& os = on.dump["statics"];
  EXPECT_EQ(os["LifeSystem.lifeNumbers"], 3);
  EXPECT_EQ(os["ControlGeneralJuego.ContinuesNum"], 2);
  EXPECT_EQ(object(on.dump, "MenuGameOver(Clone)"), nullptr);
  EXPECT_EQ(object(on.dump, "MotoBones(Clone)"), nullptr) << "the wreck is left behind";
  const Json& again = fields(on.dump, "PlayerMoto", "MotoPlayer");
  EXPECT_EQ(again["veces"], 1.0) << "the rider is alive again: remains and fall death armed once more";
  EXPECT_EQ(again["Hair_states"], 0);
  const float clock = fields(on.dump, "Course", "RoadCourse")["clock"].get<float>();
  // The road stands until the menu is gone, half a second after the continue.
  EXPECT_NEAR(clock - stopped, (kRidingOn - 910) / 60.0f, 0.05f) << "the course went on from where it stopped";

  const Played end = play(replay, kContinueFrames, "end");
  ASSERT_FALSE(end.dump.is_discarded());
  EXPECT_EQ(end.dump["scene"], "open_title_01") << "quit from the pause menu";
  ASSERT_FALSE(end.settings.is_discarded()) << end.settings_text;
  EXPECT_EQ(end.settings["ints"]["mismuertes"], 1) << "one continue used";
}

}  // namespace
}  // namespace torvund::testing
