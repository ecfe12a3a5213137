// The second, third and last bosses' fights, played by the game binary headless and read back
// from its state dumps:
//  - the scripted routes (tests/fixtures/scripts/boss2_route.json, boss3_route.json,
//    boss4_route.json, whose "comment" says which frame does what) start in each arena, walk
//    through the barrier, fight the boss to its victory panel without losing a life, accept
//    the tally and load the next scene of the build: the third boss's arena, the tower's story,
//    the ending story;
//  - the recorded clears (tests/fixtures/replays/boss2_clear.json, boss3_clear.json,
//    boss4_clear.json) play to their last hash.
// The replays were recorded from the route scripts with a new empty settings file:
//   torvund --headless --scene boss2_arena --frames 1920 --input boss2_route.json
//           --record boss2_clear.json --settings NEW_FILE
// (boss3_arena 2160 frames, boss4_arena 1860). After a change to an arena or a boss makes
// them drift, move the scripts' frames where the fight now needs them and record them again.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/field_traits.hpp"
#include "tests/support/dump_reading.hpp"
#include "tests/support/game_run.hpp"

namespace torvund::testing {
namespace {
namespace fs = std::filesystem;

constexpr int kBeforeTheBarrier = 100;  // every route reaches the barrier at x -6.5 in frame ~118
constexpr int kLocked = 200;

struct FightCase {
  const char* name;
  const char* arena;
  const char* boss;    // the boss's object
  const char* kind;    // its component
  const char* battle;  // its battle theme
  const char* attacks[2];
  int panel;   // the frame the victory panel opens in
  int frames;  // the whole route: the next scene loaded
  const char* next;
  friend std::ostream& operator<<(std::ostream& o, const FightCase& c) { return o << c.name; }
};

const FightCase kFights[] = {
    {"boss2",
     "boss2_arena",
     "Boss2",
     "Boss2",
     "theme_boss2",
     {"Boss2Hat(Clone)", "Boss2Wave(Clone)"},
     1198,
     1920,
     "boss3_arena"},
    {"boss3",
     "boss3_arena",
     "Boss3",
     "Boss3",
     "theme_boss3",
     {"Boss3Orb(Clone)", "Boss3Knives(Clone)"},
     1485,
     2160,
     "story_tower"},
    {"boss4",
     "boss4_arena",
     "Rurizo4_attack1_1",
     "Boss4",
     "theme_boss4",
     {"Boss4Beam(Clone)", "Boss4Rock(Clone)"},
     1172,
     1860,
     "story_ending"},
};

fs::path fixture(const std::string& relative) { return fs::path(TORVUND_TEST_FIXTURES) / relative; }

int count(const Json& dump, const std::string& name) {
  int n = 0;
  for (const Json& o : dump["objects"]) n += o["name"] == name;
  return n;
}

class Fight : public ::testing::TestWithParam<FightCase> {
 protected:
  // The dump after the first `frames` frames of an input file, from the arena or from wherever
  // the file starts.
  Json play(const std::string& input, int frames, bool from_arena) {
    return play_game(fixture(input), frames, from_arena ? "--scene " + std::string(GetParam().arena) : "").state;
  }
  std::string route() const { return std::string("scripts/") + GetParam().name + "_route.json"; }
};

TEST_P(Fight, TheRouteWaitsForTheLockFightsToVictoryUnhurtAndGoesOn) {
  const FightCase& c = GetParam();
  const Json before = play(route(), kBeforeTheBarrier, true);
  ASSERT_TRUE(before.is_object());
  EXPECT_EQ(before["scene"], c.arena);
  EXPECT_EQ(dump_fields(*dump_object(before, "Main Camera"), "ClampCamera")["CamHero"], true);
  EXPECT_EQ(count(before, c.attacks[0]) + count(before, c.attacks[1]), 0) << "no attack before the lock";

  const Json locked = play(route(), kLocked, true);
  EXPECT_EQ(dump_fields(*dump_object(locked, "Main Camera"), "ClampCamera")["CamHero"], false);
  EXPECT_EQ(dump_fields(*dump_object(locked, "ControlMusic"), "AudioSource")["clip"], c.battle);

  const Json won = play(route(), c.panel, true);
  ASSERT_TRUE(won.is_object());
  EXPECT_EQ(count(won, "PantallaVictoria 1(Clone)"), 1);
  EXPECT_EQ(dump_object(won, c.boss), nullptr) << "the boss is gone with the panel";
  EXPECT_EQ(won["statics"]["LifeSystem.lifeNumbers"], 3);
  EXPECT_GT(won["statics"]["ControlGeneralJuego.MyScore"].get<int>(), 0);
  const Json just_before = play(route(), c.panel - 1, true);
  EXPECT_EQ(count(just_before, "PantallaVictoria 1(Clone)"), 0);
  const Json* boss = dump_object(just_before, c.boss);
  ASSERT_NE(boss, nullptr);
  EXPECT_LE(dump_fields(*boss, c.kind)["Life"].get<int>(), 0);

  const Json end = play(route(), c.frames, true);
  ASSERT_TRUE(end.is_object());
  EXPECT_EQ(end["scene"], c.next);
  EXPECT_EQ(end["build_index"], build_index_of(c.arena) + 1) << "the tally loads the next scene of the build";
}

TEST_P(Fight, TheRecordedClearPlaysBackToTheEnd) {
  const FightCase& c = GetParam();
  std::ifstream in(fixture(std::string("replays/") + c.name + "_clear.json"));
  const Json r = Json::parse(in, nullptr, false);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["scene"], c.arena);
  ASSERT_EQ(r["hashes"].size(), static_cast<std::size_t>(c.frames / 60)) << "a hash for every second";
  const Json end = play(std::string("replays/") + c.name + "_clear.json", c.frames, false);
  ASSERT_TRUE(end.is_object());
  EXPECT_EQ(end["scene"], c.next);
  EXPECT_EQ(end["statics"]["LifeSystem.lifeNumbers"], 3);
}

INSTANTIATE_TEST_SUITE_P(Bosses, Fight, ::testing::ValuesIn(kFights),
                         [](const ::testing::TestParamInfo<FightCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace torvund::testing
