// The three arenas as the game ships them: nothing attacks before the hero reaches the barrier,
// and a game over in the middle of the fight continues inside the locked arena with the fight
// going on where it stood.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "bosses/boss2.hpp"
#include "bosses/boss3.hpp"
#include "bosses/boss4.hpp"
#include "bosses/zavorad_life_bar.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/control_ost.hpp"
#include "game_state/life_system.hpp"
#include "level/clamp_camera.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {
namespace {

// Plays each shipped arena through a Stage: the fixture loads the scene, the hero is steered right
// until the camera stops following him, and the tests then count attack copies, theme plays and
// life bars from frame to frame. Waits are given in frames, written as seconds times 60. The tests
// of the game over and of the life bar walk into the barrier first, because the fight begins with
// the camera lock.
constexpr const char* kMenu = "MenuGameOver(Clone)";

struct ArenaCase {
  const char* name;
  const char* scene;
  const char* boss;        // the boss's object
  const char* battle;      // its battle theme
  const char* attacks[2];  // the copies its attacks leave
  friend std::ostream& operator<<(std::ostream& o, const ArenaCase& c) { return o << c.name; }
};
std::string arena_name(const ::testing::TestParamInfo<ArenaCase>& info) { return info.param.name; }

const ArenaCase kArenas[] = {
    {"Cistern", "boss2_arena", "Boss2", "theme_boss2", {"Boss2Hat(Clone)", "Boss2Wave(Clone)"}},
    {"Hall", "boss3_arena", "Boss3", "theme_boss3", {"Boss3Orb(Clone)", "Boss3Knives(Clone)"}},
    {"Tower", "boss4_arena", "Rurizo4_attack1_1", "theme_boss4", {"Boss4Beam(Clone)", "Boss4Rock(Clone)"}},
};

class Arena : public ::testing::TestWithParam<ArenaCase> {
 protected:
  Arena() : s(TORVUND_CONTENT_DIR) { s.load(GetParam().scene); }
  // Counts the copies present now, not the attacks made so far, so the number can fall again when
  // a copy goes.
  int attacks() const { return s.count(GetParam().attacks[0]) + s.count(GetParam().attacks[1]); }
  ClampCamera& camera() const { return s.on<ClampCamera>("Main Camera"); }
  // The hero walks right into the barrier; the frames until the camera locks.
  int walk_into_the_barrier() {
    // The stick is put back to 0 even if the lock never comes within 1200 frames, so the hero does
    // not keep walking through the frames a test runs next.
    set_axis(s.engine(), "XboxLeftStickHorizontal", 1.0f);
    const int n = s.frames_until([&] { return !camera().CamHero; }, 20 * 60);
    set_axis(s.engine(), "XboxLeftStickHorizontal", 0.0f);
    return n;
  }
  Stage s;
};

TEST_P(Arena, NothingAttacksUntilTheHeroReachesTheBarrier) {
  // As long without input as the fight later gets for its first attack, so a count of 0 is not
  // just a short wait.
  s.frames(20 * 60);
  EXPECT_TRUE(camera().CamHero);
  EXPECT_EQ(attacks(), 0);
  EXPECT_NE(s.find(GetParam().boss), nullptr);
  EXPECT_EQ(s.plays("ControlMusic", GetParam().battle), 0);
  ASSERT_GT(walk_into_the_barrier(), 0);
  EXPECT_EQ(s.plays("ControlMusic", GetParam().battle), 1) << "the battle music with the lock";
  ASSERT_GT(s.frames_until([&] { return attacks() > 0; }, 20 * 60), 0) << "the fight is on";
}

TEST_P(Arena, AGameOverInTheFightContinuesInsideTheArenaWithTheFightWhereItStood) {
  ASSERT_GT(walk_into_the_barrier(), 0);
  s.frames(8 * 60);
  const SceneObject& save = s.object("SaveArena");
  EXPECT_NEAR(s.on<ControlGeneralJuego>("Control").Checkpoint.x, save.position().x, 1e-3f)
      << "the arena's checkpoint lies past the barrier";
  s.on<LifeSystem>("Heart_Torvund").LostLife(3);
  ASSERT_GT(s.frames_until([&] { return s.count(kMenu) == 1; }, 5 * 60), 0);
  s.frames(2);
  EXPECT_EQ(s.engine().time().time_scale(), 0.0f);
  const int before = attacks();
  s.frames(120);
  EXPECT_EQ(attacks(), before) << "no attack while time stands";

  press_key(s.engine(), "Space");
  s.frames(1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  EXPECT_EQ(ControlGeneralJuego::ContinuesNum, 2);
  ASSERT_GT(s.frames_until([&] { return s.count(kMenu) == 0; }, 120), 0);
  EXPECT_FALSE(camera().CamHero) << "the arena stays locked";
  EXPECT_NEAR(s.object("Torvund_player").position().x, save.position().x, 0.5f);
  // One play came from the lock, the second from the continue.
  EXPECT_EQ(s.plays("ControlMusic", GetParam().battle), 2) << "the battle music again";
  ASSERT_NE(s.find(GetParam().boss), nullptr);
  // Copies from before the game over may still be around, so only a rise above this number shows a
  // new attack.
  const int now = attacks();
  ASSERT_GT(s.frames_until([&] { return attacks() > now; }, 20 * 60), 0) << "the fight goes on";
}

TEST_P(Arena, TheLifeBarFollowsTheBossDownToZeroAndGoes) {
  ASSERT_GT(walk_into_the_barrier(), 0);
  s.frames(1);
  SceneObject& boss = s.object(GetParam().boss);
  int* life = nullptr;
  // The pointer reaches into whichever boss component the object carries, so writing through it
  // below changes the boss itself.
  if (auto* b = boss.get<Boss2>()) life = &b->Life;
  if (auto* b = boss.get<Boss3>()) life = &b->Life;
  if (auto* b = boss.get<Boss4>()) life = &b->Life;
  ASSERT_NE(life, nullptr);
  // This reference is good only while the bar exists, so after the zero the bar is looked for by
  // name instead.
  const ZavoradLifeBar& bar = *s.any_object("LifeBar").get<ZavoradLifeBar>();
  EXPECT_EQ(bar.Life, *life) << "from the first frame on";
  *life = 7;
  s.frames(1);
  EXPECT_EQ(bar.Life, 7);
  *life = 0;
  s.frames(2);
  EXPECT_EQ(s.count("LifeBar"), 0) << "gone at no hit points";
}

INSTANTIATE_TEST_SUITE_P(Arenas, Arena, ::testing::ValuesIn(kArenas), arena_name);

}  // namespace
}  // namespace torvund::testing
