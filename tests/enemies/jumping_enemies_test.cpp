// The leaping walker and its mid-air wall sensor, the reworked leaping walker and the hopping
// spider, on real Box2D terrain: one leap per edge at an unchanged pace, the sensor's turn in
// the air (and none on the ground), the doubled pace of a leap and the landing on "Suelo" that
// stops the next one, the spider's hops on each contact, and what each leaves when it ends.

#include <string>

#include <gtest/gtest.h>

#include "enemies/enemy_couter_impact.hpp"
#include "enemies/enemy_movement_4.hpp"
#include "enemies/enemy_movement_4_masactualizado.hpp"
#include "enemies/enemy_movement_9.hpp"
#include "enemies/enemy_turn.hpp"
#include "platform/animation/animator.hpp"
#include "tests/enemies/enemy_fixture.hpp"

namespace torvund::testing::enemies {
namespace {

constexpr float kStand = 0.62f;  // the centre of a walker on ground whose top is 0

// What happened to a walker's body over a run of frames.
struct Flight {
  int leaps = 0;           // steps in which the body was pushed upward
  float fastest_x = 0.0f;  // the largest horizontal speed seen while airborne
  float lowest_y = 100.0f;
};

Flight watch(EnemyStage& stage, SceneObject& enemy, int frames, const std::function<bool()>& airborne) {
  Flight f;
  Body& body = *enemy.get<Body>();
  float vy = body.velocity().y;
  for (int i = 0; i < frames && !enemy.removed(); ++i) {
    stage.frames(1);
    const Vec2 v = body.velocity();
    if (v.y > 3.0f && vy < 0.5f) ++f.leaps;  // a landing only brings it back to about 0
    vy = v.y;
    if (airborne()) f.fastest_x = std::max(f.fastest_x, std::abs(v.x));
    f.lowest_y = std::min(f.lowest_y, enemy.position().y);
  }
  return f;
}

// --- the leaping walker --------------------------------------------------------------------

// Two steps down toward -x: a ledge (top 0) ending at x -3, a terrace (top -3) ending at -16,
// and the floor (top -6). A leap at twice the pace still lands on the terrace.
void steps_down(EnemyStage& stage, const std::string& tag = "Suelo") {
  stage.block("Ledge", tag, {-1.0f, -0.5f}, {4.0f, 1.0f});
  stage.block("Terrace", "Suelo", {-9.5f, -3.5f}, {13.0f, 1.0f});
  stage.ground(-40.0f, -16.0f, -6.0f);
}

TEST(LeapingWalker, LeapsOnceAtEachEdgeAndKeepsItsPaceInTheAir) {
  EnemyStage stage;
  stage.control();
  steps_down(stage);
  SceneObject& self = stage.spawn("LeapingWalker", {0.0f, kStand});
  const EnemyMovement4& e = *self.get<EnemyMovement4>();
  const Animator& anim = *self.get<Animator>();
  bool jump_shown = false;
  const Flight f = watch(stage, self, 480, [&] {
    jump_shown = jump_shown || anim.in_state("Jump");
    return !e.isGroundedPub;
  });
  EXPECT_EQ(f.leaps, 2) << "one leap off the ledge, one off the terrace";
  EXPECT_NEAR(f.fastest_x, e.speed, 1e-3f) << "it walks on at its own pace through the air";
  EXPECT_LT(self.position().x, -16.0f);
  EXPECT_NEAR(self.position().y, -6.0f + kStand, 0.05f) << "down on the floor";
  EXPECT_TRUE(jump_shown);
  EXPECT_TRUE(anim.in_state("Walk"));
}

struct SensorCase {
  const char* name;
  bool airborne;  // meets the wall in the air (beyond the ledge's edge) or on the ground
};

class LeapingWalkerSensor : public ::testing::TestWithParam<SensorCase> {};

// A wall of ground one and a half units beyond the ledge's edge, toward -x (where the walker's
// own wall probe does not look), or standing on the ledge itself.
TEST_P(LeapingWalkerSensor, TurnsItAtAWallOnlyInTheAir) {
  const SensorCase& c = GetParam();
  EnemyStage stage;
  stage.control();
  steps_down(stage);
  const float wall_x = c.airborne ? -4.5f : -2.0f;
  stage.block("Wall", "Suelo", {wall_x - 0.5f, 2.0f}, {1.0f, 8.0f});
  SceneObject& self = stage.spawn("LeapingWalker", {0.0f, kStand});
  const auto& sensor = *self.get_in_children<EnemyCouterImpact>();
  const EnemyMovement4& e = *self.get<EnemyMovement4>();
  bool tope = false;
  bool turned_in_the_air = false;
  for (int i = 0; i < 180; ++i) {
    const float before = walking(self);
    stage.frames(1);
    tope = tope || sensor.Tope;
    turned_in_the_air = turned_in_the_air || (walking(self) != before && !e.isGroundedPub);
  }
  EXPECT_EQ(tope, c.airborne);
  EXPECT_EQ(turned_in_the_air, c.airborne);
  // On the ground its own wall probe turns it, once its probe point is inside the wall.
  EXPECT_GT(walking(self), 0.0f) << "walking back toward +x";
}

INSTANTIATE_TEST_SUITE_P(Walls, LeapingWalkerSensor,
                         ::testing::Values(SensorCase{"InTheAir", true}, SensorCase{"OnTheGround", false}),
                         [](const ::testing::TestParamInfo<SensorCase>& i) { return std::string(i.param.name); });

TEST(LeapingWalker, FallingOutOfTheLevelRemovesItWithoutPayOrCount) {
  EnemyStage stage;
  stage.control();
  const ObjectRef self = &stage.spawn("LeapingWalker", {0.0f, 80.0f});
  ASSERT_TRUE(stage.frames_until([&] { return !self; }, 600));
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 0);
  EXPECT_EQ(stage.kills(), 0);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 0);
}

TEST(LeapingWalker, DiesWithoutASoulAndVanishesAtGameOverWithoutSmoke) {
  EnemyStage stage;
  stage.ground();
  stage.control();
  SceneObject& first = stage.spawn("LeapingWalker", {0.0f, kStand});
  const ObjectRef second = &stage.spawn("LeapingWalker", {6.0f, kStand});
  stage.frames(3);
  stage.touch("Power3", first.position().xy(), true);
  stage.frames(30);
  EXPECT_EQ(stage.count("LeapingWalker(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemySoul(Clone)"), 0);
  EXPECT_EQ(stage.kills(), 1);
  EXPECT_EQ(stage.plays("LeapingWalker(Clone)", "leaper_death"), 1);

  stage.engine().instantiate(stage.prefab("MenuGameOver"), {});
  stage.frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(stage.count("EnemySmoke(Clone)"), 0);
}

// --- the reworked leaping walker -----------------------------------------------------------

struct SwiftCase {
  const char* name;
  const char* ledge_tag;  // the ground it starts on
  bool bumps_enemy;       // touches another enemy before it reaches the edge
  bool leaps;
};

class SwiftLeaperLeap : public ::testing::TestWithParam<SwiftCase> {};

TEST_P(SwiftLeaperLeap, LeapsAtDoublePaceUnlessItLastLandedOnGround) {
  const SwiftCase& c = GetParam();
  EnemyStage stage;
  stage.control();
  steps_down(stage, c.ledge_tag);
  SceneObject& self = stage.spawn("SwiftLeaper", {c.bumps_enemy ? -1.0f : 0.0f, kStand});
  if (c.bumps_enemy) {
    // Toward another enemy at +x first; the bump turns it back toward the edge.
    stage.block("Other", "Enemy", {0.5f, 0.5f}, {0.4f, 1.0f}, false, "Enemy");
    turn_around(self);
  }
  const EnemyMovement4_masactualizado& e = *self.get<EnemyMovement4_masactualizado>();
  // Until it stands on the terrace: the first edge only.
  const Flight f = watch(stage, self, 200, [&] { return self.position().y < kStand - 0.05f; });
  const float pace = e.currentSpeed;
  EXPECT_EQ(pace, 2.5f);
  EXPECT_EQ(f.leaps, c.leaps ? 1 : 0);
  EXPECT_NEAR(f.fastest_x, c.leaps ? 2.0f * pace : pace, 1e-3f);
  EXPECT_LT(self.position().x, -3.0f);
  EXPECT_EQ(e.speed, pace) << "back to its pace on the terrace";
  EXPECT_TRUE(e.hit_floor) << "landed on ground";

  // The terrace is "Suelo": off its edge it walks and falls.
  const Flight g = watch(stage, self, 300, [&] { return self.position().y < -3.0f + kStand - 0.05f; });
  EXPECT_EQ(g.leaps, 0);
  EXPECT_NEAR(g.fastest_x, pace, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ledges, SwiftLeaperLeap,
                         ::testing::Values(SwiftCase{"OffPaving", "Untagged", false, true},
                                           SwiftCase{"OffGround", "Suelo", false, false},
                                           SwiftCase{"OffGroundAfterAnEnemy", "Suelo", true, true}),
                         [](const ::testing::TestParamInfo<SwiftCase>& i) { return std::string(i.param.name); });

TEST(SwiftLeaper, DiesLeavingASoulAndVanishesInSmokeAtGameOver) {
  EnemyStage stage;
  stage.ground();
  stage.control();
  SceneObject& first = stage.spawn("SwiftLeaper", {0.0f, kStand});
  const ObjectRef second = &stage.spawn("SwiftLeaper", {6.0f, kStand});
  stage.frames(3);
  const int points = first.get<EnemyMovement4_masactualizado>()->points;
  stage.touch("Power3", first.position().xy(), true);
  stage.frames(30);
  EXPECT_EQ(stage.count("SwiftLeaper(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemySoul(Clone)"), 1);
  EXPECT_EQ(stage.kills(), 1);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 2 * points);

  stage.engine().instantiate(stage.prefab("MenuGameOver"), {});
  stage.frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(stage.count("EnemySmoke(Clone)"), 1);
  EXPECT_EQ(stage.kills(), 1);
}

// --- the hopping spider --------------------------------------------------------------------

struct HopCase {
  const char* name;
  const char* floor_tag;
  const char* floor_layer;
  bool hops;
};

class SpiderHops : public ::testing::TestWithParam<HopCase> {};

// Dropped from half a unit over a floor, watched for four seconds.
TEST_P(SpiderHops, HopsAgainOnEveryLandingOnGroundOrAnotherEnemy) {
  const HopCase& c = GetParam();
  EnemyStage stage;
  stage.block("Floor", c.floor_tag, {0.0f, -0.5f}, {6.0f, 1.0f}, false, c.floor_layer);
  SceneObject& self = stage.spawn("HoppingSpider", {0.0f, 1.0f});
  const Animator& anim = *self.get<Animator>();
  int rises = 0;
  bool was_rising = false;
  bool fell = false;
  for (int i = 0; i < 240; ++i) {
    stage.frames(1);
    const EnemyMovement9& e = *self.get<EnemyMovement9>();
    EXPECT_FLOAT_EQ(anim.get_float("salto"), e.vVel);
    EXPECT_FLOAT_EQ(e.vVel, self.get<Body>()->velocity().y);
    const bool rising = anim.in_state("Rise");
    rises += rising && !was_rising;
    was_rising = rising;
    fell = fell || anim.in_state("Fall");
  }
  EXPECT_NEAR(self.position().x, 0.0f, 1e-3f) << "no way of its own across the ground";
  if (c.hops) {
    EXPECT_GE(rises, 3) << "a hop on each landing";
    EXPECT_TRUE(fell);
  } else {
    EXPECT_EQ(rises, 0);
    EXPECT_TRUE(anim.in_state("Sit"));
  }
}

INSTANTIATE_TEST_SUITE_P(Floors, SpiderHops,
                         ::testing::Values(HopCase{"OnGround", "Suelo", "Ground", true},
                                           HopCase{"OnAnEnemy", "Enemy", "Enemy", true},
                                           HopCase{"OnStone", "Obstaculo", "Ground", false}),
                         [](const ::testing::TestParamInfo<HopCase>& i) { return std::string(i.param.name); });

TEST(Spider, SpiderPlacedOnTheGroundHopsFromItsFirstLanding) {
  EnemyStage stage;
  stage.ground();
  SceneObject& self = stage.spawn("HoppingSpider", {0.0f, 0.62f});
  stage.frames(30);
  EXPECT_GT(self.position().y, 1.2f) << "the landing before its first frame gave a hop";
}

TEST(Spider, FlinchesAtEveryShotButNeverDiesPaysOrLeavesAtGameOver) {
  EnemyStage stage;
  stage.ground();
  stage.control();
  SceneObject& self = stage.spawn("HoppingSpider", {0.0f, 0.62f});
  self.get<EnemyMovement9>()->JumpSpeed = 0.0f;
  stage.frames(3);
  for (int i = 0; i < 8; ++i) {
    // A shot is a body of its own, as in play: the spider at rest has fallen asleep.
    const ObjectRef shot = &stage.touch("Power3", self.position().xy(), true, {0.3f, 0.3f}, true);
    stage.frames(33);
    EXPECT_FALSE(shot) << "used up";
  }
  EXPECT_EQ(stage.plays("HoppingSpider(Clone)", "spider_hit"), 8);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 0);
  EXPECT_EQ(stage.kills(), 0);
  stage.engine().instantiate(stage.prefab("MenuGameOver"), {});
  stage.frames(3);
  EXPECT_EQ(stage.count("HoppingSpider(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)") + stage.count("EnemySmoke(Clone)"), 0);
}

}  // namespace
}  // namespace torvund::testing::enemies
