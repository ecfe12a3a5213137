// The plain walker and the reviving walker on real Box2D terrain: the walker's wall probe that
// looks toward +x whichever way it faces, its death and its quiet exit at game over; the
// reviving walker's five-second freeze, its revival with three hit points (and when it stays
// frozen), the hits it takes meanwhile, and "Power4", its only end.

#include <string>

#include <gtest/gtest.h>

#include "enemies/enemy_death.hpp"
#include "enemies/enemy_movement_2.hpp"
#include "enemies/enemy_movement_7.hpp"
#include "enemies/enemy_turn.hpp"
#include "platform/animation/animator.hpp"
#include "tests/enemies/enemy_fixture.hpp"

namespace torvund::testing::enemies {
namespace {

constexpr float kStand = 0.62f;  // the centre of a walker standing on ground whose top is 0

// --- the plain walker ----------------------------------------------------------------------

struct WallCase {
  const char* name;
  bool toward_plus_x;  // the way it walks toward the wall
  const char* wall_tag;
  float nearest;  // how close its body came to the wall before it turned back, about
};

class WalkerWallProbe : public ::testing::TestWithParam<WallCase> {};

// A walker two units from a wall on its way, for three seconds.
TEST_P(WalkerWallProbe, SeesAWallOfGroundOnlyTowardPlusX) {
  const WallCase& c = GetParam();
  EnemyStage stage;
  stage.ground();
  stage.control();
  const float side = c.toward_plus_x ? 1.0f : -1.0f;
  const float wall_face = side * 2.0f;
  stage.block("Wall", c.wall_tag, {wall_face + side * 0.5f, 1.5f}, {1.0f, 3.0f});
  SceneObject& self = stage.spawn("WalkerEnemy", {0.0f, kStand});
  if (c.toward_plus_x) turn_around(self);
  const float half = 0.42f;  // half the collider's width
  float closest = 100.0f;
  bool turned = false;
  for (int i = 0; i < 180; ++i) {
    stage.frames(1);
    closest = std::min(closest, std::abs(wall_face - self.position().x) - half);
    turned = turned || walking(self) != side;
  }
  EXPECT_TRUE(turned);
  EXPECT_NEAR(closest, c.nearest, 0.08f);
}

// Toward +x the probe reaches a unit past its probe point, which lies 0.19 ahead of its body.
// Toward -x it points back through the walker's own body and finds the wall only once the
// probe point is inside it (a query that starts inside a collider reports it). Only ground
// turns it by the probe; an obstacle turns it by contact.
INSTANTIATE_TEST_SUITE_P(Walls, WalkerWallProbe,
                         ::testing::Values(WallCase{"GroundAheadTowardPlusX", true, "Suelo", 1.19f},
                                           WallCase{"GroundAheadTowardMinusX", false, "Suelo", 0.15f},
                                           WallCase{"ObstacleAheadTowardMinusX", false, "Obstaculo", 0.0f},
                                           WallCase{"ObstacleAheadTowardPlusX", true, "Obstaculo", 0.0f}),
                         [](const ::testing::TestParamInfo<WallCase>& i) { return std::string(i.param.name); });

TEST(Walker, TurnsBackAtAnEdgeEitherWay) {
  EnemyStage stage;
  stage.ground(-3.0f, 3.0f);
  stage.control();
  SceneObject& self = stage.spawn("WalkerEnemy", {0.0f, kStand});
  float lowest = 100.0f;
  float highest = -100.0f;
  for (int i = 0; i < 600; ++i) {
    stage.frames(1);
    lowest = std::min(lowest, self.position().x);
    highest = std::max(highest, self.position().x);
  }
  EXPECT_GT(lowest, -3.0f) << "never beyond the left edge";
  EXPECT_LT(highest, 3.0f) << "never beyond the right edge";
  EXPECT_GT(highest - lowest, 3.0f) << "patrols the platform";
  EXPECT_NEAR(self.position().y, kStand, 0.05f);
}

TEST(Walker, HitPointsAreContentsAndAWalkerLeftAtZeroDiesInItsFirstStep) {
  EnemyStage stage;
  stage.ground();
  stage.control();
  SceneObject& self = stage.spawn("WalkerEnemy", {0.0f, kStand});
  self.get<EnemyMovement2>()->Life = 0;
  const ObjectRef walker = &self;
  stage.frames(2);
  EXPECT_EQ(self.get<EnemyMovement2>()->veces, 0) << "dead in its first physics step";
  ASSERT_TRUE(stage.frames_until([&] { return !walker; }, 30));
  EXPECT_EQ(stage.kills(), 1);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemySoul(Clone)"), 1);
  EXPECT_EQ(stage.plays("WalkerEnemy(Clone)", "walker_death"), 1);

  SceneObject& other = stage.spawn("WalkerEnemy", {3.0f, kStand});
  other.get<EnemyMovement2>()->Life = 7;
  stage.frames(3);
  EXPECT_EQ(other.get<EnemyMovement2>()->Life, 7) << "not reset on the first frame";
}

TEST(Walker, VanishesAtGameOverWithoutSmokePayOrCount) {
  EnemyStage stage;
  stage.ground();
  stage.control();
  const ObjectRef walker = &stage.spawn("WalkerEnemy", {0.0f, kStand});
  stage.frames(3);
  stage.engine().instantiate(stage.prefab("MenuGameOver"), {});
  stage.engine().time().set_time_scale(0.0f);
  stage.frames(1);
  EXPECT_FALSE(walker);
  EXPECT_EQ(stage.count("EnemySmoke(Clone)"), 0);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 0);
  EXPECT_EQ(stage.kills(), 0);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 0);
}

// --- the reviving walker -------------------------------------------------------------------

class RevivingWalkerTest : public ::testing::Test {
 protected:
  RevivingWalkerTest() {
    stage.ground();
    stage.control();
    self = &stage.spawn("RevivingWalker", {0.0f, kStand});
    stage.frames(3);
  }
  EnemyMovement7& e() const { return *self->get<EnemyMovement7>(); }
  bool frozen() const { return e().veces == 0; }
  // A shot of the hero over its centre, and the frames it takes to land; then past the
  // protection time, so the next one counts. Shots are bodies of their own, as in play: a
  // frozen walker falls asleep, and only something awake meets it then.
  void shoot(const std::string& tag) {
    stage.touch(tag, self->position().xy(), true, {0.3f, 0.3f}, true);
    stage.frames(3);
    stage.frames(30);
  }
  // A "Power4" block just inside its front.
  ObjectRef block() {
    const ObjectRef o =
        &stage.touch("Power4", self->position().xy() + Vec2{walking(*self) * 0.42f, 0.0f}, false, {0.2f, 0.4f});
    stage.frames(3);
    return o;
  }

  EnemyStage stage;
  SceneObject* self = nullptr;
};

TEST_F(RevivingWalkerTest, FrozenFiveSecondsStandingStillThenWalksOnWithThreeHitPoints) {
  EXPECT_EQ(e().points, 200);
  for (int i = 0; i < 3; ++i) shoot("Power");
  ASSERT_TRUE(frozen());
  EXPECT_EQ(e().Life, 0);
  EXPECT_EQ(e().speed, 0.0f);
  EXPECT_EQ(e().AniSpeed, 0.0f);
  const Animator& anim = *self->get<Animator>();
  EXPECT_FLOAT_EQ(anim.get_float("AniSpeed"), 0.0f);
  EXPECT_TRUE(anim.in_state("Frozen"));
  EXPECT_EQ(ControlGeneralJuego::MyScore, 3 * 200) << "the hits pay; the freeze pays nothing";
  EXPECT_EQ(stage.kills(), 0);

  const float x = self->position().x;
  ASSERT_TRUE(stage.frames_until([&] { return e().Life > 0; }, 6 * 60));
  EXPECT_NEAR(self->position().x, x, 1e-3f) << "stood still while frozen";
  EXPECT_EQ(e().Life, 3);
  stage.frames(2);
  EXPECT_FALSE(frozen());
  EXPECT_EQ(e().speed, 3.0f);
  EXPECT_FLOAT_EQ(anim.get_float("AniSpeed"), 2.0f);
  EXPECT_TRUE(anim.in_state("Walk"));
  stage.frames(30);
  EXPECT_GT(std::abs(self->position().x - x), 1.0f) << "walking again";
}

TEST_F(RevivingWalkerTest, TheFreezeLastsFiveSecondsToTheFrame) {
  e().Life = 1;
  stage.touch("Power", self->position().xy(), true);
  ASSERT_TRUE(stage.frames_until([&] { return frozen(); }, 10));
  const float froze = stage.now();
  ASSERT_TRUE(stage.frames_until([&] { return e().Life > 0; }, 6 * 60));
  EXPECT_GE(stage.now() - froze, EnemyMovement7::kFrozenTime - 1e-4f);
  EXPECT_LE(stage.now() - froze, EnemyMovement7::kFrozenTime + 1.5f / 60.0f);
  EXPECT_EQ(e().Life, 3);
}

struct RevivalCase {
  const char* name;
  int life;                  // hit points before the first shot
  const char* shot;          // the shot that freezes it
  const char* while_frozen;  // a shot one second into the freeze, or none
  int revived_life;          // hit points once the five seconds are over
  bool walks_again;
  int paid;  // hits paid, at 200 each
};

class RevivingWalkerRevival : public RevivingWalkerTest, public ::testing::WithParamInterface<RevivalCase> {};

TEST_P(RevivingWalkerRevival, RevivesWithThreeMoreUnlessItWasTooFarBelowZero) {
  const RevivalCase& c = GetParam();
  e().Life = c.life;
  shoot(c.shot);
  ASSERT_TRUE(frozen());
  if (c.while_frozen != nullptr) shoot(c.while_frozen);
  stage.frames(6 * 60);
  EXPECT_EQ(e().Life, c.revived_life);
  EXPECT_EQ(!frozen(), c.walks_again);
  EXPECT_EQ(e().speed, c.walks_again ? 3.0f : 0.0f);
  EXPECT_EQ(ControlGeneralJuego::MyScore, c.paid * 200);
  // A revival is started only by the step that freezes it: one that stays at or below zero
  // keeps it frozen for good.
  stage.frames(6 * 60);
  EXPECT_EQ(e().Life, c.revived_life);
}

INSTANTIATE_TEST_SUITE_P(Revivals, RevivingWalkerRevival,
                         ::testing::Values(RevivalCase{"ExactlyZero", 1, "Power", nullptr, 3, true, 1},
                                           RevivalCase{"PowerThreeAtOne", 1, "Power3", nullptr, 1, true, 1},
                                           RevivalCase{"HitWhileFrozen", 1, "Power", "Power", 2, true, 2},
                                           RevivalCase{"TooFarBelowZero", 1, "Power3", "Power2", -1, false, 2}),
                         [](const ::testing::TestParamInfo<RevivalCase>& i) { return std::string(i.param.name); });

TEST_F(RevivingWalkerTest, HitsWhileFrozenPayAtMostEveryHalfSecond) {
  e().Life = 1;
  shoot("Power");
  ASSERT_TRUE(frozen());
  const int before = ControlGeneralJuego::MyScore;
  // A shot every 7 frames for a second: two of them land outside the protection time.
  int landed = 0;
  for (int i = 0; i < 9; ++i) {
    const ObjectRef shot = &stage.touch("Power", self->position().xy(), true, {0.3f, 0.3f}, true);
    stage.frames(7);
    landed += !shot;
  }
  EXPECT_EQ(landed, 2);
  EXPECT_EQ(ControlGeneralJuego::MyScore - before, 2 * 200);
  EXPECT_EQ(e().Life, -2);
}

TEST_F(RevivingWalkerTest, PowerFourEndsItOnceWithItsOwnProtection) {
  // A shot's protection time does not hold back the block: the two timers are separate.
  stage.touch("Power", self->position().xy(), true);
  stage.frames(3);
  ASSERT_EQ(e().Life, 2);
  const ObjectRef me = self;
  const ObjectRef first = block();
  EXPECT_FALSE(first) << "the block is used up";
  EXPECT_EQ(ControlGeneralJuego::MyScore, 2 * 200);
  EXPECT_EQ(stage.plays("RevivingWalker(Clone)", "reviver_hit"), 2) << "its hit sound, not a death sound";
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1);

  // A second block inside the 0.2 s before it goes does nothing.
  const ObjectRef second = block();
  EXPECT_TRUE(second);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 2 * 200);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1);
  ASSERT_TRUE(stage.frames_until([&] { return !me; }, 30));
  EXPECT_EQ(stage.kills(), 0);
  EXPECT_EQ(stage.count("EnemySoul(Clone)"), 0);
}

TEST_F(RevivingWalkerTest, StaysThroughAGameOver) {
  stage.engine().instantiate(stage.prefab("MenuGameOver"), {});
  stage.frames(3);
  EXPECT_EQ(stage.count("RevivingWalker(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemySmoke(Clone)"), 0);
}

}  // namespace
}  // namespace torvund::testing::enemies
