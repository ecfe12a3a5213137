// Stage 1, the forest at dusk, played by the game binary from one scripted route
// (tests/fixtures/scripts/stage1_route.json): run and jump, a magic block up to a shelf, the
// four ground enemies shot, every soft hazard jumped, the water, both checkpoints, the planks,
// the shuttle and the sinking rocks, the ramp, the crystal, the lock and its tunnel, the hill
// under the turret, and out through the named door into "stage_1_gate". The state is read from
// dumps taken at chosen frames of the same deterministic run.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/field_traits.hpp"
#include "tests/support/dump_reading.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {
namespace fs = std::filesystem;

// The route reaches the door at about frame 4780 and "stage_1_gate" loads in frame 5114.
constexpr int kAtTheDoor = 5000;
constexpr int kInTransition = 5200;

class Stage1Route : public ::testing::Test {
 protected:
  // Plays the route for `frames` frames; the dump at the end, parsed, and its text in `text`.
  Json play(int frames, const std::string& name, std::string* text = nullptr, const std::string& extra = "") {
    const fs::path dump = dir_.root() / name;
    const BinaryRun run = run_binary("--headless --scene stage_1 --frames " + std::to_string(frames) + " --input " +
                                     std::string(TORVUND_TEST_FIXTURES) + "/scripts/stage1_route.json --dump " +
                                     dump.string() + " " + extra);
    EXPECT_EQ(run.code, 0) << run.output;
    std::ifstream in(dump);
    std::stringstream s;
    s << in.rdbuf();
    if (text) *text = s.str();
    return Json::parse(s.str(), nullptr, false);
  }

  TempContent dir_;
};

const Json* object(const Json& dump, const std::string& name) { return dump_object(dump, name); }
const Json& fields(const Json& object, const std::string& type) { return dump_fields(object, type); }

float x_of(const Json& o) { return o["position"][0].get<float>(); }
float y_of(const Json& o) { return o["position"][1].get<float>(); }

TEST_F(Stage1Route, TheRouteLeavesByTheNamedDoorWithEveryPickupAndKillCounted) {
  const fs::path settings = dir_.root() / "settings.json";
  std::string first;
  const Json end = play(kInTransition, "end.json", &first, "--settings " + settings.string());
  ASSERT_FALSE(end.is_discarded());
  EXPECT_EQ(end["scene"], "stage_1_gate") << "the named door, not the next build index (the controls screen)";
  EXPECT_EQ(end["build_index"], 5);

  const Json& st = end["statics"];
  EXPECT_EQ(st["LifeSystem.lifeNumbers"], 3) << "the route takes no hit";
  EXPECT_EQ(st["MagicObjectsSystem.Daga"], true);
  EXPECT_EQ(st["MagicObjectsSystem.Caldero"], true);
  EXPECT_EQ(st["MagicObjectsSystem.Libro"], false) << "the book belongs to a later stage";
  EXPECT_EQ(st["CristalSystem.Cristales"], 1) << "the crystal opens the lock and is kept";
  EXPECT_EQ(st["ControlGeneralJuego.souls_collected"], 7) << "three placed souls and one from each enemy";
  EXPECT_EQ(st["ControlGeneralJuego.ContinuesNum"], 4) << "the tunnel's continue, entered once";
  const int score = st["ControlGeneralJuego.MyScore"].get<int>();
  EXPECT_GT(score, 1000);

  // What the stage leaves on disk: the score and the four kills.
  std::ifstream in(settings);
  const Json saved = Json::parse(in, nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  EXPECT_EQ(saved["ints"]["LastScore"], score);
  EXPECT_EQ(saved["ints"]["ejecuciones"], 4);
  EXPECT_FALSE(saved["ints"].contains("mismuertes"));

  // The same input gives the same game, frame for frame.
  std::string second;
  (void)play(kInTransition, "again.json", &second);
  EXPECT_EQ(first, second);
}

// What the route has done by a given frame, read from a dump of the stage at that frame.
struct Waypoint {
  int frame;
  const char* what;
  std::function<void(const Json& dump, const Json& hero)> check;
};

TEST_F(Stage1Route, EachLessonIsPassedOnTheWay) {
  const Waypoint waypoints[] = {
      {1000, "a magic block lifts the hero to the shelf's soul, out of a jump's reach",
       [](const Json& d, const Json&) {
         EXPECT_NE(object(d, "MagicBlock(Clone)"), nullptr);
         EXPECT_EQ(object(d, "SoulShelf"), nullptr);
         EXPECT_EQ(object(d, "Enemy1"), nullptr) << "the first enemy is shot";
         EXPECT_EQ(object(d, "MagicDaga"), nullptr);
       }},
      {2700, "the shuttle carries the hero over the second chasm",
       [](const Json& d, const Json& hero) {
         EXPECT_EQ(hero["parent"], "Shuttle1");
         const Json& cp = fields(*object(d, "Control"), "ControlGeneralJuego")["Checkpoint"];
         EXPECT_NEAR(cp[0].get<float>(), 99.0f, 1e-3f) << "the first checkpoint";
       }},
      {3100, "the first sinking rock goes down once stood on; the hero is across",
       [](const Json& d, const Json& hero) {
         EXPECT_LT(y_of(*object(d, "Sinking1")), -1.0f);
         EXPECT_GT(x_of(hero), 138.0f);
         EXPECT_EQ(object(d, "MagicCaldero"), nullptr);
       }},
      {3600, "the two enemies behind the post are shot from the second checkpoint",
       [](const Json& d, const Json&) {
         EXPECT_EQ(object(d, "Enemy2"), nullptr);
         EXPECT_EQ(object(d, "Enemy3"), nullptr);
         const Json& cp = fields(*object(d, "Control"), "ControlGeneralJuego")["Checkpoint"];
         EXPECT_NEAR(cp[0].get<float>(), 147.0f, 1e-3f);
       }},
      {3900, "the crystal opened the lock; the hero is in the tunnel behind it",
       [](const Json& d, const Json& hero) {
         EXPECT_EQ(object(d, "Cristal1"), nullptr);
         EXPECT_EQ((*object(d, "Candado"))["active"], false);
         EXPECT_GT(x_of(hero), 160.5f);
         EXPECT_LT(y_of(hero), 3.0f);
       }},
      {kAtTheDoor, "at the door the hero is held and the screen covered; the scene has not changed yet",
       [](const Json& d, const Json& hero) {
         EXPECT_EQ(d["scene"], "stage_1");
         EXPECT_EQ(fields(hero, "Body")["freezePositionX"], true);
         EXPECT_EQ(fields(*object(d, "ExitDoor"), "AlternativeDoors")["S1"], false);
         EXPECT_EQ(object(d, "Enemy4"), nullptr);
         EXPECT_EQ(object(d, "SoulTunnel"), nullptr);
         EXPECT_NE(object(d, "ItemContinue"), nullptr) << "a continue item stays where it is";
         EXPECT_GT(fields(*object(d, "FadeInScreen"), "CanvasGroup")["alpha"].get<float>(), 0.9f);
       }},
  };
  for (const Waypoint& w : waypoints) {
    SCOPED_TRACE(std::string("frame ") + std::to_string(w.frame) + ": " + w.what);
    const Json d = play(w.frame, "at_" + std::to_string(w.frame) + ".json");
    ASSERT_FALSE(d.is_discarded());
    ASSERT_EQ(d["statics"]["LifeSystem.lifeNumbers"], 3);
    const Json* hero = object(d, "Torvund_player");
    ASSERT_NE(hero, nullptr);
    w.check(d, *hero);
  }
}

}  // namespace
}  // namespace torvund::testing
