// The ground enemy's hit handling: both tables row by row with their protection time, what a
// hit pays and uses up, the death handled once, and the game-over removal.

#include <string>

#include <gtest/gtest.h>

#include "effects/parpadeo_color.hpp"
#include "enemies/enemy_death.hpp"
#include "tests/enemies/enemy_fixture.hpp"

namespace torvund::testing::enemies {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr const char* kEnemy = "GroundEnemy(Clone)";

class GroundEnemyHitTest : public ::testing::Test {
 protected:
  GroundEnemyHitTest() {
    stage.ground();
    stage.control();
    enemy_ = &started_enemy(stage, {0.0f, 0.45f});
  }
  // A Power-type shot (a trigger) over the enemy's centre, and the frames that let it land.
  ObjectRef shoot(const std::string& tag = "Power") {
    ObjectRef shot = &stage.touch(tag, e().object().position().xy(), true);
    stage.frames(3);
    return shot;
  }
  EnemyMovement1& e() { return *enemy_; }
  int score() const { return ControlGeneralJuego::MyScore; }

  EnemyStage stage;
  EnemyMovement1* enemy_ = nullptr;
};

struct HitCase {
  const char* tag;
  bool trigger;
  int life;   // change of hit points from one touch
  bool pays;  // hit sound, points, the touching object used up
  bool turns;
  bool flips;  // `direction` reversed with the turn
  bool gated;  // a second touch 0.1 s later does nothing at all
};

// Every row of both tables, plus tags a moment has no row for.
constexpr HitCase kHitCases[] = {
    {"Power", true, -1, true, false, false, true},        {"Power2", true, -2, true, false, false, true},
    {"Power3", true, -3, true, false, false, true},       {"Poison", true, -1, false, false, false, true},
    {"LetalDamage", true, -1, false, true, false, false}, {"SoftDamage", true, 0, false, true, false, false},
    {"SoftDamage2", true, 0, false, true, false, false},  {"Obstaculo", true, 0, false, false, false, false},
    {"Power4", true, 0, false, false, false, false},      {"Obstaculo", false, 0, false, true, false, false},
    {"Power4", false, -5, true, false, false, true},      {"Enemy", false, 0, false, true, true, false},
    {"Poison", false, -3, false, true, false, true},      {"LetalDamage", false, -1, false, true, false, true},
    {"SoftDamage", false, 0, false, true, false, false},  {"SoftDamage2", false, 0, false, true, false, false},
    {"Power", false, 0, false, false, false, false},
};

TEST(GroundEnemyHitTable, EachRowChangesPaysTurnsAndGatesAsListed) {
  for (const HitCase& c : kHitCases) {
    SCOPED_TRACE(std::string(c.tag) + (c.trigger ? " entering a trigger" : " in a solid contact"));
    EnemyStage stage;
    stage.ground();
    stage.control();
    EnemyMovement1& e = started_enemy(stage, {0.0f, 0.45f});
    SceneObject& self = e.object();
    e.flashing->collideColor = kRed;
    const int points = e.points;
    // A trigger over the enemy's centre, or a solid box just inside its front.
    const auto touch = [&] {
      const Vec2 centre = self.position().xy();
      ObjectRef o = c.trigger ? &stage.touch(c.tag, centre, true)
                              : &stage.touch(c.tag, centre + Vec2{walking(self) * 0.45f, 0.0f}, false, {0.2f, 0.4f});
      stage.frames(3);
      return o;
    };

    const float walked = walking(self);
    const Vec2 facing = e.direction;
    const ObjectRef first = touch();
    const bool killed = 3 + c.life <= 0;
    EXPECT_EQ(e.Life, 3 + c.life);
    EXPECT_EQ(ControlGeneralJuego::MyScore, (c.pays ? points : 0) + (killed ? points : 0));
    EXPECT_EQ(stage.plays(kEnemy, "enemy_hit"), c.pays ? 1 : 0);
    EXPECT_EQ(!first, c.pays) << "used up";
    EXPECT_EQ(walking(self) != walked, c.turns);
    EXPECT_EQ(e.direction != facing, c.flips);
    EXPECT_EQ(e.flashing->color() != kWhite, c.life != 0) << "tinted";

    const int life = e.Life;
    const int score = ControlGeneralJuego::MyScore;
    const float walked2 = walking(self);
    stage.frames(3);
    const ObjectRef second = touch();
    if (c.gated) {
      EXPECT_EQ(e.Life, life);
      EXPECT_EQ(ControlGeneralJuego::MyScore, score);
      EXPECT_TRUE(second) << "a touch inside the protection time is not used up";
      EXPECT_EQ(walking(self), walked2);
    } else {
      EXPECT_EQ(e.Life, life + c.life);
      EXPECT_EQ(walking(self) != walked2, c.turns);
    }
  }
}

TEST_F(GroundEnemyHitTest, ShotInsideTheProtectionPassesThroughAndTheNextOneAfterItCounts) {
  const int p = e().points;
  shoot();
  ASSERT_EQ(e().Life, 2);
  stage.frames(15);
  const ObjectRef early = shoot();
  EXPECT_TRUE(early) << "passes through, not used up";
  EXPECT_EQ(e().Life, 2);
  EXPECT_EQ(score(), p);
  EXPECT_EQ(stage.plays(kEnemy, "enemy_hit"), 1);

  // The early shot is still inside the enemy when the protection ends: only a new entry counts.
  ASSERT_TRUE(stage.frames_until([&] { return e().DamageTime.ready(stage.now()); }));
  stage.frames(3);
  EXPECT_EQ(e().Life, 2);
  const ObjectRef later = shoot();
  EXPECT_FALSE(later);
  EXPECT_EQ(e().Life, 1);
  EXPECT_EQ(score(), 2 * p);
}

TEST_F(GroundEnemyHitTest, EveryEntryIntoADeadlyTriggerCostsAHitPointEvenInOneStep) {
  const Vec2 at = e().object().position().xy();
  for (int i = 0; i < 3; ++i) stage.touch("LetalDamage", at, true);
  stage.frames(3);
  EXPECT_EQ(e().Life, 0);
  EXPECT_EQ(e().veces, 0) << "dead";
  stage.frames(30);
  EXPECT_EQ(stage.kills(), 1);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1);
}

TEST_F(GroundEnemyHitTest, HitPointsBelowZeroAreADeathHandledOnce) {
  const int p = e().points;
  e().Life = 1;
  shoot("Power3");
  EXPECT_EQ(e().Life, -2);
  stage.frames(30);
  EXPECT_EQ(stage.count(kEnemy), 0);
  EXPECT_EQ(stage.kills(), 1);
  EXPECT_EQ(score(), 2 * p) << "the hit and the death";
  EXPECT_EQ(stage.plays(kEnemy, "enemy_death"), 1);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemySoul(Clone)"), 1);
}

// Content may shorten the protection below the 0.2 s a dying enemy stays.
TEST_F(GroundEnemyHitTest, HitsWhileDyingStillPayAndTintButDoNotKillAgain) {
  const int p = e().points;
  e().shotInterval = 0.05f;
  SceneObject& self = e().object();
  shoot("Power3");
  ASSERT_EQ(e().veces, 0);
  const float died = stage.now();
  stage.frames(3);
  const std::size_t tints = stage.engine().scheduler().running_count();
  shoot("Power");
  EXPECT_EQ(e().Life, -1);
  EXPECT_EQ(score(), 3 * p);
  EXPECT_EQ(stage.engine().scheduler().running_count(), tints + 1) << "a new tint runs beside the first";
  EXPECT_EQ(stage.plays(kEnemy, "enemy_hit"), 2);

  const ObjectRef enemy = &self;
  ASSERT_TRUE(stage.frames_until([&] { return !enemy; }, 60));
  EXPECT_NEAR(stage.now() - died, kDyingTime, 2.0f / 60.0f);
  EXPECT_EQ(stage.kills(), 1);
  EXPECT_EQ(stage.plays(kEnemy, "enemy_death"), 1);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemySoul(Clone)"), 1);
}

TEST_F(GroundEnemyHitTest, ThreePowerHitsPayFourTimesThePoints) {
  const int p = e().points;
  ASSERT_GT(p, 0);
  const ObjectRef enemy = &e().object();
  for (int i = 0; i < 3; ++i) {
    shoot();
    stage.frames(30);
  }
  EXPECT_FALSE(enemy);
  EXPECT_EQ(score(), 4 * p);
  EXPECT_EQ(stage.kills(), 1);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemySoul(Clone)"), 1);
}

TEST_F(GroundEnemyHitTest, GameOverRemovesEveryEnemyInSmokeWithoutPayOrCount) {
  const EnemyMovement1& second = started_enemy(stage, {4.0f, 0.45f});
  const EnemyMovement1& third = started_enemy(stage, {-4.0f, 0.45f});
  shoot("Power3");  // the first one is dying
  ASSERT_EQ(e().veces, 0);
  const int score_before = score();
  const int kills_before = stage.kills();
  ASSERT_EQ(kills_before, 1);
  const ObjectRef enemies[] = {&e().object(), &second.object(), &third.object()};

  // The menu stops time; the enemies go all the same, at the end of the frame it shows in.
  stage.engine().instantiate(stage.prefab("MenuGameOver"), {});
  stage.engine().time().set_time_scale(0.0f);
  stage.frames(1);
  for (const ObjectRef& o : enemies) EXPECT_FALSE(o);
  EXPECT_EQ(stage.count("EnemySmoke(Clone)"), 3);
  EXPECT_EQ(score(), score_before);
  EXPECT_EQ(stage.kills(), kills_before);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1) << "only the death's";
  EXPECT_EQ(stage.count("EnemySoul(Clone)"), 1);
}

}  // namespace
}  // namespace torvund::testing::enemies
