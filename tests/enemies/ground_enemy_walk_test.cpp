// The ground enemy's physics step: its probes, the two kinds of turn, the walking speed and
// its one log line, frame by frame on real Box2D terrain.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/enemy_probe.hpp"
#include "enemies/enemy_turn.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/enemies/enemy_fixture.hpp"
#include "tests/support/expect_near.hpp"

namespace torvund::testing::enemies {
namespace {

// What the ground enemy on its object was after each of its physics steps (added after it, so
// its step runs after the enemy's).
class StepLog : public Component {
 public:
  static constexpr std::string_view kTypeName = "StepLog";
  // Each record is a snapshot of the enemy after one physics step. A turn shows up as a change
  // between two neighbouring records, so the tests compare each one with the one before.
  struct Record {
    float right_x;
    Vec2 direction;
    Vec2 probe;
    float y;
  };
  std::vector<Record> steps;
  void physics_step() override {
    // The lookup is not checked for null, so a StepLog belongs only on an object that carries
    // EnemyMovement1.
    const auto* e = object().get<EnemyMovement1>();
    steps.push_back({object().right().x, e->direction, e->lineCastPos, object().position().y});
  }
};

TEST(EnemyProbes, GroundWithinOneUnitAndTheWallProbeLooksTowardPlusXEitherWay) {
  EnemyStage stage;
  stage.ground(-5.0f, 5.0f, 0.0f);
  stage.block("Wall", "Suelo", {2.0f, 2.0f}, {0.2f, 4.0f});
  const PhysicsWorld& physics = stage.engine().physics();
  // The layer is an index and the mask holds one bit per layer, hence the shift.
  const LayerMask ground{1u << static_cast<unsigned>(stage.layer("Ground"))};
  struct Case {
    Vec2 point;
    bool grounded;
  };
  // The floor's top is at 0 and it ends at x 5: 0.9 above it is within reach, 1.1 is not, and x 6
  // is past the end although only 0.5 up.
  for (const Case c : {Case{{0.0f, 0.9f}, true}, Case{{0.0f, 1.1f}, false}, Case{{6.0f, 0.5f}, false}}) {
    SCOPED_TRACE(c.point.y);
    EXPECT_EQ(ground_probe(physics, c.point, ground), c.grounded);
  }
  EXPECT_FALSE(ground_probe(physics, {0.0f, 0.5f}, LayerMask{}));
  // The wall spans x 1.9 to 2.1. From 1.2 its face is 0.7 ahead toward +x; from 2.3 it is nearer,
  // at 0.2, but on the -x side.
  EXPECT_TRUE(wall_probe(physics, {1.2f, 1.0f}, ground));
  EXPECT_FALSE(wall_probe(physics, {2.3f, 1.0f}, ground)) << "the wall behind, toward -x";

  SceneObject& o = stage.make("Walker");
  o.set_position({1.0f, 3.0f, 0.0f});
  o.add<SpriteRenderer>().size = {2.0f, 1.0f};
  const float w = half_sprite_width(o);
  EXPECT_FLOAT_EQ(w, 1.0f);
  // The probe point lies half a width from the centre, against the object's right: 1 - 1 = 0
  // unturned, 1 + 1 = 2 once turned.
  expect_near(world_probe_point(o, w), {0.0f, 3.0f});
  turn_around(o);
  expect_near(world_probe_point(o, w), {2.0f, 3.0f});
  EXPECT_FLOAT_EQ(half_sprite_width(o), 1.0f) << "a turned sprite is as wide";
}

TEST(EnemyTurns, FacingFlipsOnlyBetweenLeftAndRight) {
  struct Case {
    Vec2 before;
    Vec2 after;
  };
  // Only exactly (1, 0) and (-1, 0) swap; a partial, zero or diagonal facing is left as it was.
  for (const Case c : {Case{{1, 0}, {-1, 0}}, Case{{-1, 0}, {1, 0}}, Case{{0.5f, 0}, {0.5f, 0}}, Case{{0, 0}, {0, 0}},
                       Case{{1, 1}, {1, 1}}}) {
    SCOPED_TRACE(c.before.x);
    Vec2 d = c.before;
    flip_facing(d);
    EXPECT_EQ(d, c.after);
  }
}

TEST(GroundEnemyWalk, PatrolsAPlatformTurningWithFlipAtTheEdgeAndPlainlyAtAnObstacle) {
  EnemyStage stage;
  stage.ground(-3.0f, 3.0f, 0.0f);
  stage.block("Post", "Obstaculo", {2.75f, 0.5f}, {0.5f, 1.0f});
  SceneObject& o = stage.spawn("GroundEnemy", {0.0f, 0.45f});
  // A reference into the component's own vector, so it fills as frames run and is valid only while
  // the enemy exists.
  const auto& steps = o.add<StepLog>().steps;
  stage.frames(8 * 60);

  float min_x = 1e9f;
  float max_x = -1e9f;
  int edge_turns = 0;
  int post_turns = 0;
  // These seeds stand for the state before the first step, unturned and facing -x, so a turn in
  // the very first step is counted too.
  float right = 1.0f;
  Vec2 facing{-1.0f, 0.0f};
  for (const StepLog::Record& s : steps) {
    EXPECT_GT(s.y, 0.3f) << "never falls off";
    min_x = std::min(min_x, s.probe.x);
    max_x = std::max(max_x, s.probe.x);
    // A negative product means the right vector changed sign between two steps, which is a turn of
    // either kind; whether `direction` changed as well tells the two apart.
    if (s.right_x * right < 0.0f) {
      if (s.direction != facing) {
        ++edge_turns;
        EXPECT_LT(s.probe.x, -2.9f) << "turned with a flip only over the left edge";
      } else {
        ++post_turns;
        // The post's near face is at 2.75 - 0.25 = 2.5. An enemy touching it has its centre near
        // 2, so a probe half a width to either side is still at about 1.5 or more.
        EXPECT_GT(s.probe.x, 1.5f) << "turned plainly only at the post";
      }
    }
    right = s.right_x;
    facing = s.direction;
  }
  EXPECT_GE(edge_turns, 2);
  EXPECT_GE(post_turns, 2);
  EXPECT_LT(min_x, -2.9f);
  EXPECT_GT(max_x, 1.5f);
  EXPECT_EQ(stage.count("GroundEnemy(Clone)"), 1);
}

TEST(GroundEnemyWalk, InMidAirItTurnsEveryStepUntilGroundIsWithinOneUnit) {
  EnemyStage stage;
  stage.ground();
  SceneObject& o = stage.spawn("GroundEnemy", {0.0f, 4.0f});
  const auto& steps = o.add<StepLog>().steps;
  stage.frames(90);

  int airborne = 0;
  int grounded = 0;
  float right = 1.0f;
  Vec2 facing{-1.0f, 0.0f};
  for (const StepLog::Record& s : steps) {
    // The floor's top is at 0, so the probe's height is also its distance to the ground, and 1.0
    // is the ground probe's reach.
    const bool over_ground = s.probe.y <= 1.0f;
    SCOPED_TRACE(s.probe.y);
    EXPECT_EQ(s.right_x * right < 0.0f, !over_ground) << "turned";
    EXPECT_EQ(s.direction != facing, !over_ground) << "facing flipped";
    (over_ground ? grounded : airborne) += 1;
    right = s.right_x;
    facing = s.direction;
  }
  // Both phases need enough steps, or the per-step checks above could pass having seen only one of
  // them.
  EXPECT_GT(airborne, 20);
  EXPECT_GT(grounded, 20);
}

TEST(GroundEnemyWalk, SpeedFromContentLastsUntilTheFirstClearProbeAndOnlyABlockedOneLogs) {
  EnemyStage stage;
  stage.ground();
  // A "Suelo" post turns nothing: the enemy walks up to it and pushes.
  SceneObject& post = stage.block("Post", "Suelo", {-0.9f, 0.5f}, {0.2f, 1.0f});
  SceneObject& o = stage.spawn("GroundEnemy", {0.0f, 0.45f});
  EnemyMovement1& e = *o.get<EnemyMovement1>();
  auto& watch = o.add<StepWatch>();
  ASSERT_EQ(e.speed, 2.0f) << "as content gives it";
  stage.frames(60);
  EXPECT_EQ(e.speed, 2.0f);
  // One line per physics step, compared with counted steps because those need not match the 60
  // frames. A single clear step would have replaced the content speed of 2.
  EXPECT_EQ(stage.blocked_lines(), watch.steps);
  EXPECT_GT(watch.steps, 40);

  stage.engine().remove(&post);
  stage.frames(3);
  EXPECT_EQ(e.speed, EnemyMovement1::kWalkSpeed);
  // The sign is the walking direction, toward -x, and the size is the walking speed that replaced
  // the content's 2.
  EXPECT_FLOAT_EQ(e.myBody->velocity().x, -3.0f);
  const int after = stage.blocked_lines();
  stage.frames(30);
  EXPECT_EQ(stage.blocked_lines(), after) << "a clear path logs nothing";
}

TEST(GroundEnemyWalk, JumpEnemyIsAnUpwardImpulseOfJumpSpeed) {
  EnemyStage stage;
  stage.ground();
  EnemyMovement1& e = started_enemy(stage, {0.0f, 0.45f});
  // Lets the enemy settle first, so that the vertical velocity measured below comes from the
  // impulse alone.
  stage.frames(10);
  e.JumpSpeed = 3.0f;
  ASSERT_TRUE(e.call_operation("JumpEnemy"));
  // An impulse changes velocity by itself divided by mass, so JumpSpeed is not the take-off speed
  // unless the mass is 1.
  EXPECT_NEAR(e.myBody->velocity().y, 3.0f / e.myBody->current_mass(), 1e-4f);
  stage.frames(10);
  EXPECT_GT(e.object().position().y, 0.5f);
}

TEST(GroundEnemyWalk, FirstFrameSetsLifeFacingAndWidthOverContent) {
  EnemyStage stage;
  stage.ground();
  SceneObject& o = stage.spawn("GroundEnemy", {0.0f, 0.45f});
  EnemyMovement1& e = *o.get<EnemyMovement1>();
  // Both values are set after the spawn but before any frame runs, and differ from what the first
  // frame writes, so the checks below prove they are overwritten.
  e.Life = 10;
  e.direction = {1.0f, 0.0f};
  stage.frames(1);
  EXPECT_EQ(e.Life, 3);
  EXPECT_EQ(e.direction, (Vec2{-1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(e.myWidth, 0.5f);
  EXPECT_EQ(e.varCharacter.get(), nullptr) << "no \"Control\" in this stage";
  stage.frames(30);
  EXPECT_LT(e.object().position().x, -0.5f) << "walks all the same";
}

}  // namespace
}  // namespace torvund::testing::enemies
