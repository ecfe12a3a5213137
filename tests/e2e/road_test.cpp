// The motorcycle road (chapter 5), played by the game binary headless and read back from its
// state dumps:
//  - its route (tests/fixtures/scripts/road_route.json, planned by tools/road/plan_route.py):
//    from the title card "Transition4" down the whole road without a hit, aiming at the
//    lanterns with the mouse pointer and the right stick and firing, into the Black Citadel's
//    gate, through the tally and on to the next scene of the build, the citadel's title card;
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
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/field_traits.hpp"
#include "tests/support/dump_reading.hpp"
#include "tests/support/game_run.hpp"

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

fs::path fixture(const std::string& relative) { return fs::path(TORVUND_TEST_FIXTURES) / relative; }

class RoadRun : public ::testing::Test {
 protected:
  // Plays the first `frames` frames of an input file (a script or a recording) with a
  // settings file of its own; `start` names the scene when the file does not.
  static GameRun play(const std::string& input, int frames, const std::string& start = "") {
    return play_game(fixture(input), frames, start.empty() ? "" : "--scene " + start);
  }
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
  const GameRun start = play(route, kRoadLoaded, "Transition4");
  ASSERT_FALSE(start.state.is_discarded());
  ASSERT_EQ(start.state["scene"], "road") << "the title card leads onto the road";
  EXPECT_EQ(start.state["build_index"], build_index_of("Transition4") + 1);
  EXPECT_NEAR(x_of(start.state, "PlayerMoto"), 0.0f, 1e-3f);
  EXPECT_NEAR(y_of(start.state, "PlayerMoto"), -3.0f, 0.05f);
  const Json& camera = (*object(start.state, "Main Camera"))["position"];
  EXPECT_NEAR(camera[0].get<float>(), 0.0f, 1e-4f) << "the road's camera holds where the scene put it";
  EXPECT_NEAR(camera[1].get<float>(), 0.5f, 1e-4f);

  // The first lantern hovers on the left; the mouse pointer is on it and the rider keeps out
  // of its reach, firing.
  const GameRun first = play(route, kFirstLanternAimed, "Transition4");
  ASSERT_NE(object(first.state, "RoadLantern(Clone)"), nullptr);
  EXPECT_NEAR(x_of(first.state, "PointerMoto"), x_of(first.state, "RoadLantern(Clone)"), 0.05f);
  EXPECT_NEAR(y_of(first.state, "PointerMoto"), y_of(first.state, "RoadLantern(Clone)"), 0.05f);
  EXPECT_EQ(fields(first.state, "PointerMoto", "ControlPointerMoto")["onScreenPointer"], true);
  EXPECT_GT(x_of(first.state, "PlayerMoto"), 1.0f) << "out of its reach";

  // The second, on the right: the right stick has carried the pointer over to it.
  const GameRun second = play(route, kSecondLantern, "Transition4");
  EXPECT_EQ(fields(second.state, "PointerMoto", "ControlPointerMoto")["onScreenPointer"], false);
  EXPECT_NEAR(x_of(second.state, "PointerMoto"), x_of(second.state, "RoadLantern(Clone)"), 0.1f);
  EXPECT_LT(x_of(second.state, "PlayerMoto"), -1.0f) << "out of its reach";

  // The gate of the citadel stands over the rider; not a life lost on the way.
  const GameRun gate = play(route, kAtTheGate, "Transition4");
  ASSERT_EQ(gate.state["scene"], "road");
  const Json& gs = gate.state["statics"];
  EXPECT_EQ(gs["LifeSystem.lifeNumbers"], 3);
  ASSERT_NE(object(gate.state, "RoadGate(Clone)"), nullptr);
  const float depth = fields(gate.state, "RoadGate(Clone)", "RoadsideProp")["depth"].get<float>();
  EXPECT_GT(depth, 1.2f) << "the rider's row lies at depth 1.23";
  EXPECT_LT(depth, 1.5f);
  EXPECT_EQ(object(gate.state, "PantallaVictoria 1(Clone)"), nullptr) << "the end lies just ahead";
  const int score = gs["ControlGeneralJuego.MyScore"].get<int>();
  const int souls = gs["ControlGeneralJuego.souls_collected"].get<int>();
  EXPECT_GT(score, 400) << "gems taken along the way";
  EXPECT_GE(souls, 4);
  EXPECT_EQ(object(gate.state, "MotoBones(Clone)"), nullptr);

  const GameRun end = play(route, kRouteFrames, "Transition4");
  ASSERT_FALSE(end.state.is_discarded());
  EXPECT_EQ(end.state["scene"], "Transition5");
  EXPECT_EQ(end.state["build_index"], build_index_of("road") + 1) << "the tally loads the next scene of the build";
  const Json& st = end.state["statics"];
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
  const GameRun end = play("replays/road_clear.json", kRouteFrames);
  ASSERT_FALSE(end.state.is_discarded());
  EXPECT_EQ(end.state["scene"], "Transition5");
  EXPECT_EQ(end.state["statics"]["LifeSystem.lifeNumbers"], 3);
}

TEST_F(RoadRun, TheRecordedContinueDiesContinuesWhereTheRoadStoppedAndQuits) {
  expect_hashes_to_the_end("road_continue", "road", kContinueFrames);
  const std::string replay = "replays/road_continue.json";

  const GameRun menu = play(replay, kContinueMenu);
  ASSERT_FALSE(menu.state.is_discarded());
  ASSERT_EQ(menu.state["scene"], "road");
  EXPECT_EQ(menu.state["statics"]["LifeSystem.lifeNumbers"], 0);
  EXPECT_EQ(menu.state["time_scale"], 0.0) << "the game-over menu stops time";
  ASSERT_NE(object(menu.state, "MenuGameOver(Clone)"), nullptr);
  ASSERT_NE(object(menu.state, "MotoBones(Clone)"), nullptr) << "the wreck lies where the rider fell";
  const Json& rider = fields(menu.state, "PlayerMoto", "MotoPlayer");
  EXPECT_EQ(rider["veces"], 0.0);
  EXPECT_EQ(rider["Hair_states"], 2);
  const float stopped = fields(menu.state, "Course", "RoadCourse")["clock"].get<float>();
  EXPECT_NEAR(x_of(menu.state, "PlayerMoto"), 0.0f, 1e-3f) << "back at the checkpoint, the road's start";

  const GameRun on = play(replay, kRidingOn);
  ASSERT_FALSE(on.state.is_discarded());
  ASSERT_EQ(on.state["scene"], "road");
  const Json& os = on.state["statics"];
  EXPECT_EQ(os["LifeSystem.lifeNumbers"], 3);
  EXPECT_EQ(os["ControlGeneralJuego.ContinuesNum"], 2);
  EXPECT_EQ(object(on.state, "MenuGameOver(Clone)"), nullptr);
  EXPECT_EQ(object(on.state, "MotoBones(Clone)"), nullptr) << "the wreck is left behind";
  const Json& again = fields(on.state, "PlayerMoto", "MotoPlayer");
  EXPECT_EQ(again["veces"], 1.0) << "the rider is alive again: remains and fall death armed once more";
  EXPECT_EQ(again["Hair_states"], 0);
  const float clock = fields(on.state, "Course", "RoadCourse")["clock"].get<float>();
  // The road stands until the menu is gone, half a second after the continue.
  EXPECT_NEAR(clock - stopped, (kRidingOn - 910) / 60.0f, 0.05f) << "the course went on from where it stopped";

  const GameRun end = play(replay, kContinueFrames);
  ASSERT_FALSE(end.state.is_discarded());
  EXPECT_EQ(end.state["scene"], "open_title_01") << "quit from the pause menu";
  ASSERT_FALSE(end.settings.is_discarded()) << end.settings_text;
  EXPECT_EQ(end.settings["ints"]["mismuertes"], 1) << "one continue used";
}

}  // namespace
}  // namespace torvund::testing
