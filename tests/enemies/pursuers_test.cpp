// The homing flyer and the runner: the flyer's straight flight at its own speed that stops
// within one unit, its facing, the rider it chases where there is no hero, and its two ends;
// the runner's run toward the hero's side, switching as the hero crosses over it.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "enemies/enemy_movement_just_run.hpp"
#include "enemies/enemy_porsuit.hpp"
#include "enemies/enemy_turn.hpp"
#include "enemies/enemy_wake_zone.hpp"
#include "tests/enemies/enemy_fixture.hpp"

namespace torvund::testing::enemies {
namespace {

float distance(const SceneObject& a, const SceneObject& b) { return (a.position().xy() - b.position().xy()).length(); }

// --- the homing flyer ----------------------------------------------------------------------

struct HomingCase {
  const char* name;
  Vec2 hero;  // the flyer starts at (0, 2)
  float after_one_second;
};

class WispHoming : public ::testing::TestWithParam<HomingCase> {};

TEST_P(WispHoming, FliesStraightAtTheHeroAndHoldsWithinOneUnit) {
  const HomingCase& c = GetParam();
  EnemyStage stage;
  stage.control();
  // Ground and a wall between them: it flies through both.
  stage.ground(-20.0f, 20.0f, -1.0f);
  stage.block("Wall", "Obstaculo", {c.hero.x * 0.5f, 2.0f}, {0.5f, 6.0f});
  const SceneObject& hero = stage.hero(c.hero);
  SceneObject& self = stage.spawn("HomingWisp", {0.0f, 2.0f});
  const float start = distance(self, hero);
  const Vec2 way = (hero.position().xy() - self.position().xy()).normalized();
  stage.frames(60);
  EXPECT_NEAR(distance(self, hero), c.after_one_second, 0.05f);
  const Vec2 moved = self.position().xy() - Vec2{0.0f, 2.0f};
  if (start > 1.0f) {
    EXPECT_NEAR(moved.normalized().dot(way), 1.0f, 1e-4f) << "in a straight line";
  }
  stage.frames(600);
  const float held = distance(self, hero);
  EXPECT_LE(held, std::max(start, 1.0f));
  EXPECT_GT(held, std::min(start, 1.0f) - 2.0f / 60.0f) << "it stops within one unit, never on top of the hero";
  const Vec3 at = self.position();
  stage.frames(60);
  EXPECT_EQ(self.position(), at) << "it holds still there";
  EXPECT_EQ(at.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Heroes, WispHoming,
                         ::testing::Values(HomingCase{"FarToTheRight", {8.0f, 2.0f}, 6.0f},
                                           HomingCase{"FarBelowLeft", {-3.0f, -2.0f}, 3.0f},
                                           HomingCase{"CloseBy", {0.8f, 2.0f}, 0.8f}),
                         [](const ::testing::TestParamInfo<HomingCase>& i) { return std::string(i.param.name); });

TEST(Wisp, FacesTheHeroOnWhicheverSideAndKeepsItsFacingWhenLevel) {
  EnemyStage stage;
  stage.control();
  SceneObject& hero = stage.hero({5.0f, 2.0f});
  SceneObject& self = stage.spawn("HomingWisp", {0.0f, 2.0f});
  struct Step {
    float hero_x;  // relative to the flyer
    float scale;
  };
  // Close enough that it holds still: only the facing changes.
  for (const Step s : {Step{0.6f, 1.0f}, Step{-0.6f, -1.0f}, Step{0.0f, -1.0f}, Step{0.5f, 1.0f}, Step{0.0f, 1.0f},
                       Step{-0.3f, -1.0f}}) {
    SCOPED_TRACE(s.hero_x);
    hero.set_position({self.position().x + s.hero_x, 2.5f, 0.0f});
    stage.frames(2);
    EXPECT_EQ(self.local_scale().x, s.scale);
  }
}

TEST(Wisp, ChasesTheRiderWhereThereIsNoHero) {
  EnemyStage stage;
  stage.control();
  const SceneObject& rider = stage.hero({6.0f, 2.0f}, {1.0f, 1.0f}, "PlayerMoto");
  SceneObject& self = stage.spawn("HomingWisp", {0.0f, 2.0f});
  stage.frames(60);
  EXPECT_NEAR(distance(self, rider), 4.0f, 0.05f);

  // The hero, when there is one, comes first.
  const SceneObject& hero = stage.hero({-6.0f, 2.0f});
  SceneObject& second = stage.spawn("HomingWisp", {0.0f, 2.0f});
  stage.frames(60);
  EXPECT_NEAR(distance(second, hero), 4.0f, 0.05f);
}

TEST(Wisp, AShotKillsItInOneHitAndTheBlockLeavesOnlySmoke) {
  EnemyStage stage;
  stage.control();
  stage.hero({-15.0f, 2.0f});
  SceneObject& shot_one = stage.spawn("HomingWisp", {0.0f, 2.0f});
  SceneObject& blocked = stage.spawn("HomingWisp", {0.0f, 6.0f});
  stage.frames(2);
  const int points = shot_one.get<EnemyPorsuit>()->points;
  const ObjectRef a = &shot_one;
  const ObjectRef b = &blocked;

  stage.touch("Power", shot_one.position().xy(), true, {0.3f, 0.3f}, true);
  ASSERT_TRUE(stage.frames_until([&] { return !a; }, 30));
  EXPECT_EQ(ControlGeneralJuego::MyScore, 2 * points) << "the hit and the death";
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemySoul(Clone)"), 1);
  EXPECT_EQ(stage.kills(), 1);
  EXPECT_EQ(stage.plays("HomingWisp(Clone)", "wisp_death"), 1);

  stage.touch("Power4", blocked.position().xy() + Vec2{0.3f, 0.0f}, false, {0.3f, 0.3f}, true);
  ASSERT_TRUE(stage.frames_until([&] { return !b; }, 30));
  EXPECT_EQ(ControlGeneralJuego::MyScore, 3 * points) << "the block pays once";
  EXPECT_EQ(stage.count("EnemySmoke(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1) << "no explosion for the block";
  EXPECT_EQ(stage.count("EnemySoul(Clone)"), 1) << "and no soul";
  EXPECT_EQ(stage.kills(), 1) << "nor a kill";
}

TEST(Wisp, VanishesInSmokeAtGameOver) {
  EnemyStage stage;
  stage.control();
  stage.hero({5.0f, 2.0f});
  const ObjectRef self = &stage.spawn("HomingWisp", {0.0f, 2.0f});
  stage.frames(3);
  stage.engine().instantiate(stage.prefab("MenuGameOver"), {});
  stage.frames(1);
  EXPECT_FALSE(self);
  EXPECT_EQ(stage.count("EnemySmoke(Clone)"), 1);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 0);
}

// --- waking them where they are met ------------------------------------------------------

// A wisp placed inactive starts its chase only when a hero has entered the zone that lists it;
// an enemy walking in does not wake it, and the zone wakes once.
TEST(WakeZone, AnInactiveWispStartsItsChaseWhenTheHeroEntersTheZone) {
  EnemyStage stage;
  stage.control();
  // A hero with a body of its own (the stand-in is static, and static things never meet).
  SceneObject& hero = stage.make("Torvund_player");
  hero.set_tag("Player");
  hero.set_layer(stage.layer("Player"));
  hero.set_position({-6.0f, 2.0f, 0.0f});
  hero.add<Body>().set_gravity_scale(0.0f);
  hero.add<BoxCollider>(Vec2{0.6f, 1.2f}, false);
  SceneObject& self = stage.spawn("HomingWisp", {10.0f, 2.0f});
  self.set_active(false);
  SceneObject& zone = stage.spawn("WakeZone", {0.0f, 2.0f});
  EnemyWakeZone& wake = *zone.get<EnemyWakeZone>();
  wake.enemies = {ObjectRef(&self)};
  SceneObject& walker = stage.touch("Enemy", {0.0f, 2.0f}, false, {0.5f, 0.5f}, true);
  stage.frames(30);
  EXPECT_FALSE(self.active());
  EXPECT_FALSE(wake.woken);
  stage.engine().remove(&walker);

  hero.set_position({0.0f, 2.0f, 0.0f});
  stage.frames(2);
  EXPECT_TRUE(wake.woken);
  ASSERT_TRUE(self.active());
  const float start = distance(self, hero);
  stage.frames(60);
  EXPECT_NEAR(start - distance(self, hero), 2.0f, 0.05f) << "chasing the hero at its speed";

  // Put back to sleep by hand, it stays asleep when the hero comes through again.
  self.set_active(false);
  hero.set_position({-6.0f, 2.0f, 0.0f});
  stage.frames(2);
  hero.set_position({0.0f, 2.0f, 0.0f});
  stage.frames(2);
  EXPECT_FALSE(self.active());
}

// --- the runner ----------------------------------------------------------------------------

constexpr float kRunnerStand = 0.62f;

struct RunCase {
  const char* name;
  float hero_x;  // the runner starts at 0
  bool level;    // the hero keeps exactly level with it instead
  bool turned;   // turned around before it starts
  float way;     // the way it runs: -1 toward -x, +1 toward +x
};

class RunnerSide : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunnerSide, RunsTowardTheHerosSideRelativeToItsFacing) {
  const RunCase& c = GetParam();
  EnemyStage stage;
  stage.ground(-40.0f, 40.0f);
  stage.control();
  stage.hero({c.hero_x, 3.0f});
  SceneObject& hero = *stage.engine().find("Torvund_player");
  SceneObject& self = stage.spawn("RunnerEnemy", {0.0f, kRunnerStand});
  if (c.turned) turn_around(self);
  const auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      if (c.level) hero.set_position({self.position().x, 3.0f, 0.0f});
      stage.frames(1);
    }
  };
  run(10);
  const float x = self.position().x;
  run(30);
  EXPECT_NEAR((self.position().x - x) / 0.5f, c.way * 3.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Sides, RunnerSide,
                         ::testing::Values(RunCase{"HeroToTheLeft", -10.0f, false, false, -1.0f},
                                           RunCase{"HeroToTheRight", 10.0f, false, false, 1.0f},
                                           RunCase{"HeroLevel", 0.0f, true, false, -1.0f},
                                           RunCase{"TurnedHeroToTheLeft", -10.0f, false, true, 1.0f},
                                           RunCase{"TurnedHeroToTheRight", 10.0f, false, true, -1.0f}),
                         [](const ::testing::TestParamInfo<RunCase>& i) { return std::string(i.param.name); });

TEST(Runner, SwitchesSidesAsTheHeroCrossesOverIt) {
  EnemyStage stage;
  stage.ground(-40.0f, 40.0f);
  stage.control();
  SceneObject& hero = stage.hero({-6.0f, 3.0f});
  SceneObject& self = stage.spawn("RunnerEnemy", {0.0f, kRunnerStand});
  const EnemyMovementJustRun& e = *self.get<EnemyMovementJustRun>();
  stage.frames(10);
  ASSERT_TRUE(e.ri_road);
  EXPECT_LT(self.get<Body>()->velocity().x, 0.0f);
  // The hero leaps over it from left to right: it follows within a step.
  hero.set_position({self.position().x + 2.0f, 3.0f, 0.0f});
  stage.frames(3);
  EXPECT_FALSE(e.ri_road);
  EXPECT_NEAR(self.get<Body>()->velocity().x, 3.0f, 1e-3f);
  EXPECT_NEAR(e.myVel.x, 3.0f, 1e-3f);
  hero.set_position({self.position().x - 2.0f, 3.0f, 0.0f});
  stage.frames(3);
  EXPECT_TRUE(e.ri_road);
  EXPECT_NEAR(self.get<Body>()->velocity().x, -3.0f, 1e-3f);
}

// Its wall probe looks a unit toward +x from its probe point, so it finds a wall ahead only
// while it faces +x: a turned runner, running away from the hero, off a ledge toward a wall.
TEST(Runner, RunsOffEdgesAndTurnsAtAWallOnlyInTheAir) {
  EnemyStage stage;
  stage.control();
  stage.hero({-30.0f, 3.0f});
  // A ledge ending at x 2 over a floor three units lower, and a wall beyond its edge.
  stage.block("Ledge", "Suelo", {-2.0f, -0.5f}, {8.0f, 1.0f});
  stage.ground(-10.0f, 20.0f, -3.0f);
  stage.block("Wall", "Suelo", {5.0f, 0.0f}, {1.0f, 6.0f});
  SceneObject& self = stage.spawn("RunnerEnemy", {0.0f, kRunnerStand});
  turn_around(self);
  int turns_on_ground = 0;
  int turns_in_the_air = 0;
  const auto standing = [&] {
    const float y = self.position().y;
    return std::abs(y - kRunnerStand) < 0.02f || std::abs(y - (-3.0f + kRunnerStand)) < 0.02f;
  };
  for (int i = 0; i < 180; ++i) {
    const float before = walking(self);
    const bool stood = standing();
    stage.frames(1);
    if (walking(self) == before) continue;
    if (stood && standing()) {
      ++turns_on_ground;
    } else {
      ++turns_in_the_air;
    }
  }
  EXPECT_EQ(turns_on_ground, 0) << "no turn at the edge, nor at walls on the ground";
  EXPECT_EQ(turns_in_the_air, 1) << "the wall ahead turned it in the air";
  EXPECT_NEAR(self.position().y, -3.0f + kRunnerStand, 0.02f) << "down on the floor";
  EXPECT_LT(self.get<Body>()->velocity().x, 0.0f) << "running back toward the hero";
}

TEST(Runner, DiesQuietlyPayingButLeavingNoSoulAndCountingNoKill) {
  EnemyStage stage;
  stage.ground(-40.0f, 40.0f);
  stage.control();
  stage.hero({-30.0f, 3.0f});
  SceneObject& self = stage.spawn("RunnerEnemy", {0.0f, kRunnerStand});
  const ObjectRef me = &self;
  stage.frames(3);
  const int points = self.get<EnemyMovementJustRun>()->points;
  self.get<EnemyMovementJustRun>()->Life = 1;
  stage.touch("Power3", self.position().xy(), true);
  stage.frames(2);
  EXPECT_EQ(self.get<EnemyMovementJustRun>()->Life, 0) << "set to 0 at death";
  ASSERT_TRUE(stage.frames_until([&] { return !me; }, 30));
  EXPECT_EQ(ControlGeneralJuego::MyScore, 2 * points);
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 1);
  EXPECT_EQ(stage.count("EnemySoul(Clone)"), 0);
  EXPECT_EQ(stage.kills(), 0);
  EXPECT_EQ(stage.plays("RunnerEnemy(Clone)", "runner_hit"), 1) << "the hit sound only";

  const ObjectRef other = &stage.spawn("RunnerEnemy", {5.0f, kRunnerStand});
  stage.frames(3);
  stage.engine().instantiate(stage.prefab("MenuGameOver"), {});
  stage.frames(1);
  EXPECT_FALSE(other);
  EXPECT_EQ(stage.count("EnemySmoke(Clone)"), 1);
}

}  // namespace
}  // namespace torvund::testing::enemies
