// The enemy test stage of the game's content, headless: ground enemies patrol a ledge between
// its edge and a post, a shooting enemy stops, shoots and walks on, a turret fires at the hero,
// the hero's shots kill for the right points with explosions and souls, and game over clears
// what is left in smoke.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "enemies/detect_enemy_shoot.hpp"
#include "platform/runtime/scenes.hpp"
#include "tests/enemies/enemy_fixture.hpp"

namespace torvund::testing::enemies {
namespace {

class EnemyStageTest : public ::testing::Test {
 protected:
  EnemyStageTest() { stage.engine().scenes().load_now(0); }
  SceneObject& object(std::string_view name) {
    SceneObject* o = stage.engine().find(name);
    if (o == nullptr) throw std::runtime_error("no object named " + std::string(name));
    return *o;
  }
  EnemyMovement1& enemy(std::string_view name) { return *object(name).get<EnemyMovement1>(); }
  // The hero's magic shot over an enemy, and the frames that let it land.
  void shoot(std::string_view name, const char* tag) {
    stage.touch(tag, object(name).position().xy(), true);
    stage.frames(3);
  }

  ContentCopy copy{"enemy_stage"};
  EnemyStage stage{copy.root()};
};

TEST_F(EnemyStageTest, EnemiesPatrolShootAndDieForTheirPointsUntilGameOverClearsTheRest) {
  const ObjectRef crawler = &object("Crawler");
  const ObjectRef shooter = &object("Shooter");
  const ObjectRef floor_crawler = &object("FloorCrawler");
  int crawler_turns = 0;
  float crawler_min_x = 1e9f;
  float crawler_max_x = -1e9f;
  float right = 1.0f;
  bool shot_while_walking = false;
  float shooter_x_at_shot = 0.0f;
  int turret_bullets = 0;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    stage.frames(1);
    const SceneObject& c = *crawler.get();
    EXPECT_GT(c.position().y, 3.3f) << "stays on its ledge";
    crawler_min_x = std::min(crawler_min_x, c.position().x);
    crawler_max_x = std::max(crawler_max_x, c.position().x);
    crawler_turns += c.right().x * right < 0.0f;
    right = c.right().x;
    if (!shot_while_walking && stage.count("EnemyFireball(Clone)") > 0) {
      shot_while_walking = true;
      shooter_x_at_shot = shooter->position().x;
    }
    turret_bullets = std::max(turret_bullets, stage.count("EnemyBullet(Clone)"));
  }
  EXPECT_GE(crawler_turns, 2) << "at the ledge's edge and at the post";
  EXPECT_LT(crawler_min_x, 1.2f);
  EXPECT_GT(crawler_max_x, 4.3f);
  ASSERT_TRUE(shot_while_walking);
  EXPECT_LT(shooter->position().x, shooter_x_at_shot - 0.5f) << "walked on after shooting";
  EXPECT_GT(turret_bullets, 0);
  EXPECT_LT(LifeSystem::lifeNumbers, 3) << "the hero was hit";

  // The hero's shots: three "Power" hits on the crawler, one "Power3" on the shooter.
  const int crawler_points = enemy("Crawler").points;
  const int shooter_points = enemy("Shooter").points;
  for (int i = 0; i < 3; ++i) {
    shoot("Crawler", "Power");
    stage.frames(30);
  }
  shoot("Shooter", "Power3");
  stage.frames(20);
  EXPECT_FALSE(crawler);
  EXPECT_FALSE(shooter);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 4 * crawler_points + 2 * shooter_points);
  EXPECT_EQ(stage.kills(), 2);
  EXPECT_EQ(stage.count("EnemySoul(Clone)"), 2);
  EXPECT_GE(stage.count("EnemyExplosion(Clone)"), 1);

  // A soul collected by the hero, who then goes back under the turret's fire.
  SceneObject& soul = *stage.engine().find("EnemySoul(Clone)");
  SceneObject& hero = object("Torvund_player");
  const Vec3 home = hero.position();
  hero.set_position(soul.position());
  stage.frames(3);
  hero.set_position(home);
  EXPECT_EQ(ControlGeneralJuego::souls_collected, 1);
  const int score = ControlGeneralJuego::MyScore;
  EXPECT_EQ(score, 4 * crawler_points + 2 * shooter_points + 5);

  ASSERT_NE(stage.frames_until([&] { return stage.engine().find("MenuGameOver(Clone)") != nullptr; }, 20 * 60), -1);
  stage.frames(1);
  EXPECT_FALSE(floor_crawler) << "removed at game over";
  EXPECT_GE(stage.count("EnemySmoke(Clone)"), 1);
  EXPECT_EQ(stage.kills(), 2);
  EXPECT_EQ(ControlGeneralJuego::MyScore, score);
}

}  // namespace
}  // namespace torvund::testing::enemies
