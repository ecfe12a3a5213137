// The kinds that stay put or keep to a short stroke: the spawner turret, the punching tree,
// the pop-up claw and the moving spikes.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/enemy_movement_6.hpp"
#include "enemies/out_and_hide_enemy.hpp"
#include "enemies/puas_movement.hpp"
#include "enemies/punching_tree.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {

// A fixed seed makes the engine's random draws repeat, so the tests of the tree's random intervals
// give the same result on every run.
StageOptions seeded(std::uint64_t seed) {
  StageOptions o;
  o.seed = seed;
  return o;
}

// What the turret launches: a weightless ball.
struct BallContent {
  // The template has to be on disk before a stage is built on this folder, hence the write in a
  // constructor. With no gravity a ball keeps the height of its launch, so the tests only need to
  // look at its x.
  BallContent() {
    files.write("templates/Ball.json",
                R"({"name": "Ball", "components": [{"type": "Body", "gravityScale": 0, "mass": 0.5}]})");
  }
  TempContent files;
};

// The order of the bases matters: BallContent is constructed first, so files.root() already holds
// the template when it is passed to Stage. Swapping the two would hand Stage a member that does
// not exist yet.
class FixedStage : private BallContent, public Stage {
 public:
  explicit FixedStage(std::uint64_t seed = 1) : Stage(files.root(), seeded(seed)) {
    make("Control").add<ControlGeneralJuego>();
  }
  // The size is the full width and height, so a block of height 1 at y 3.5 has its lower face at
  // 3.0. The trigger flag goes to the collider, the type to the body.
  SceneObject& block(const std::string& name, Vec3 at, Vec2 size, const std::string& tag, bool trigger = false,
                     BodyType type = BodyType::static_body) {
    SceneObject& o = make(name);
    o.set_tag(tag);
    o.set_position(at);
    o.add<Body>().set_type(type);
    o.add<BoxCollider>(size, trigger);
    return o;
  }
  // The name is "Shot" plus the tag, and the tests count by that name to learn whether a shot was
  // used up. It is a weightless trigger, so it stays over the target and does not push it.
  SceneObject& shot(const std::string& tag, Vec3 at) {
    SceneObject& o = block("Shot" + tag, at, {0.3f, 0.3f}, tag, true, BodyType::dynamic);
    o.get<Body>()->set_gravity_scale(0.0f);
    return o;
  }

  // A turret with its launch point 0.6 to its right, launching weightless balls.
  EnemyMovement6& turret(Vec3 at = {}) {
    SceneObject& t = block("Turret", at, {0.8f, 0.8f}, "Enemy", false, BodyType::kinematic);
    SceneObject& point = make("PointerShoot", &t);
    // The offset is local to the turret, so when the turn mirrors the turret's x scale to -1 the
    // launch point moves from 0.6 to -0.6 with it.
    point.set_local_position({0.6f, 0, 0});
    auto& m = t.add<EnemyMovement6>();
    m.pointerShoot = &point;
    m.Creature = prefab("Ball");
    return m;
  }
  // Objects already marked as removed are skipped. The pointers are borrowed from the world and
  // last only as long as their objects. A test that takes back() as the newest ball relies on the
  // world listing objects in the order they were made.
  std::vector<SceneObject*> balls() const {
    std::vector<SceneObject*> out;
    for (const auto& o : engine().world().objects()) {
      if (!o->removed() && o->name() == "Ball(Clone)") out.push_back(o.get());
    }
    return out;
  }
};

// --- the spawner turret ------------------------------------------------------------------

TEST(SpawnerTurret, LaunchesEveryHalfSecondTheWayItFacesAndTurnsEvery400Frames) {
  FixedStage s;
  EnemyMovement6& m = s.turret();
  std::vector<int> launches, flips;
  std::size_t seen = 0;
  bool facing = m.m_FacingRight;
  // With turns near frames 201, 601 and 1001, a run of 1010 frames takes in the third and ends
  // well before a fourth near 1401.
  for (int frame = 1; frame <= 1010; ++frame) {
    s.frames(1);
    // Any change in the number of balls counts as a launch, which holds only while no ball
    // disappears during the run.
    if (s.balls().size() != seen) launches.push_back(frame);
    seen = s.balls().size();
    if (m.m_FacingRight != facing) flips.push_back(frame);
    facing = m.m_FacingRight;
  }
  ASSERT_GE(launches.size(), 30u);
  for (std::size_t i = 1; i < launches.size(); ++i) EXPECT_NEAR(launches[i] - launches[i - 1], 30, 1);
  ASSERT_EQ(flips.size(), 3u) << "at -1 after 200 frames, then every 400";
  EXPECT_NEAR(flips[0], 201, 1);
  EXPECT_NEAR(flips[1] - flips[0], 400, 3);
  EXPECT_NEAR(flips[2] - flips[1], 400, 3);
  // Three turns take the x scale from 1 to -1, to 1 and to -1 again; an even number would end at 1
  // and prove nothing.
  EXPECT_FLOAT_EQ(s.object("Turret").local_scale().x, -1.0f) << "mirrored at each turn";
}

TEST(SpawnerTurret, ACreatureKeepsFlyingTheWayTheTurretFacedAtItsLaunch) {
  FixedStage s;
  EnemyMovement6& m = s.turret();
  // The turn comes at -1. From 0 that takes 200 frames, a step of 0.005 a frame, so the remaining
  // 0.1 takes 20.
  m.limitate = -0.9f;  // turns after 20 frames
  s.frames(1);
  ASSERT_EQ(s.balls().size(), 1u);
  SceneObject* first = s.balls().front();
  EXPECT_NEAR(first->position().x, 0.6f, 0.15f) << "from the launch point";
  // This reaches frame 43. Launches fall near frames 1, 31 and 61 and the turn near 21, so there
  // are exactly two balls now, one from each side of the turn.
  s.frames(42);
  ASSERT_FALSE(m.m_FacingRight);
  EXPECT_GT(first->get<Body>()->velocity().x, 1.0f) << "the first still flies right";
  SceneObject* second = s.balls().back();
  ASSERT_NE(first, second);
  EXPECT_LT(second->get<Body>()->velocity().x, -1.0f) << "launched after the turn: left";
  EXPECT_LT(second->position().x, 0.0f) << "from the mirrored launch point";
}

struct TurretHitCase {
  const char* tag;
  int life_after;  // from 5
};

class TurretHits : public ::testing::TestWithParam<TurretHitCase> {};

TEST_P(TurretHits, EveryShotPaysAndIsUsedUpButOnlyPowerFourHarms) {
  const TurretHitCase c = GetParam();
  FixedStage s;
  EnemyMovement6& m = s.turret();
  // A launch starts the same timer that holds off hits, so with automatic fire on, the first
  // frame's launch would make the turret ignore the shot below.
  m.AutoShoot = false;
  m.points = 10;
  s.frames(1);
  s.shot(c.tag, {0, 0, 0});
  s.frames(2);
  EXPECT_EQ(s.count(std::string("Shot") + c.tag), 0);
  // A lower bound, because "Power4" pays twice, once for the hit and once for the death, while the
  // others pay 10 once.
  EXPECT_GE(ControlGeneralJuego::MyScore, 10);
  // The killing shot may leave Life below zero; the table writes every such result as 0.
  EXPECT_EQ(m.Life <= 0 ? 0 : m.Life, c.life_after);
}

INSTANTIATE_TEST_SUITE_P(Table, TurretHits,
                         ::testing::Values(TurretHitCase{"Power", 5}, TurretHitCase{"Power2", 5},
                                           TurretHitCase{"Power3", 5}, TurretHitCase{"Power4", 0}),
                         [](const auto& p) { return std::string(p.param.tag); });

TEST(SpawnerTurret, PowerFourEndsItOnceWithSmokeAndItsPoints) {
  FixedStage s;
  EnemyMovement6& m = s.turret();
  m.AutoShoot = false;
  m.points = 10;
  m.explode_smoke = template_of("Smoke");
  s.frames(1);
  s.shot("Power4", {0, 0, 0});
  s.frames(4);
  EXPECT_EQ(s.count("Smoke(Clone)"), 1);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 20) << "the hit and the death";
  // The turret outlives its death for a moment, and the single smoke and the score of exactly 20
  // show that the death is not repeated in the frames that follow it.
  s.frames(12);
  EXPECT_EQ(s.count("Turret"), 0);
}

TEST(SpawnerTurret, OneTimerGuardsHitsAndLaunches) {
  FixedStage s;
  EnemyMovement6& m = s.turret();
  s.frames(1);  // launched now: the next launch and the next hit wait 0.5 s
  ASSERT_EQ(s.balls().size(), 1u);
  s.frames(17);  // 0.3 s after
  SceneObject& early = s.shot("Power", {0, 0, 0});
  // The launch was 19 frames ago by now, still inside the 30 frames of the timer.
  s.frames(2);
  EXPECT_EQ(s.count("ShotPower"), 1) << "ignored, not used up";
  // Left in place, this shot would still overlap the turret when the timer runs out and could be
  // taken as a hit then, spoiling the next step.
  s.engine().remove(&early);

  // A hit it takes while it holds its fire puts its next launch half a second off.
  m.AutoShoot = false;
  // 40 frames outlast the 30 of the timer, so the next shot is accepted. A launch would be due as
  // well, and only the hit can explain the wait measured below.
  s.frames(40);
  s.shot("Power", {0, 0, 0});
  ASSERT_GT(s.frames_until([&] { return s.count("ShotPower") == 0; }, 5), 0) << "accepted";
  m.AutoShoot = true;
  const int next = s.frames_until([&] { return s.balls().size() == 2u; }, 120);
  EXPECT_NEAR(next, 30, 2) << "not at once";
}

TEST(SpawnerTurret, WhileTheGameOverMenuIsOpenItNeitherLaunchesNorTurns) {
  FixedStage s;
  EnemyMovement6& m = s.turret();
  // The game over state is recognised by this object name, the one a clone of the "MenuGameOver"
  // prefab gets, so a bare object is enough.
  s.make("MenuGameOver(Clone)");
  // Long enough for about ten launches and for the first turn at frame 200, had either gone on.
  // Unlike the plain walker, which vanishes at game over, the turret stays.
  s.frames(300);
  EXPECT_TRUE(s.balls().empty());
  EXPECT_FLOAT_EQ(m.limitate, 0.0f);
  EXPECT_EQ(s.count("Turret"), 1);
}

// --- the punching tree -------------------------------------------------------------------

class PunchIntervals : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(PunchIntervals, APunchAtOnceThenEveryOneToTwoSeconds) {
  FixedStage s(GetParam());
  SceneObject& tree = s.make("Tree");
  tree.set_position({4, 2, 0});
  tree.set_local_euler({0, 180, 0});
  tree.add<PunchingTree>().Punch = template_of("Punch");
  std::vector<int> punches;
  int seen = 0;
  // Even if every gap were the longest, 121 frames, punches would fall on frames 1, 122 and so on
  // up to 1090, which makes the ten asked for below.
  for (int frame = 1; frame <= 1200; ++frame) {
    s.frames(1);
    const int now = s.count("Punch(Clone)");
    if (now != seen) punches.push_back(frame);
    seen = now;
  }
  ASSERT_GE(punches.size(), 10u);
  EXPECT_EQ(punches.front(), 1);
  for (std::size_t i = 1; i < punches.size(); ++i) {
    const int gap = punches[i] - punches[i - 1];
    EXPECT_GE(gap, 60) << "seed " << GetParam();
    // Two seconds are 120 frames; the extra one allows for a wait that ends between two frames.
    EXPECT_LE(gap, 121) << "seed " << GetParam();
  }
  const SceneObject& punch = s.object("Punch(Clone)");
  EXPECT_EQ(punch.position(), tree.position());
  EXPECT_NEAR(punch.euler().y, 180.0f, 0.01f) << "in the tree's turn";
}

INSTANTIATE_TEST_SUITE_P(Seeds, PunchIntervals, ::testing::Values<std::uint64_t>(1, 2, 7, 42, 1234),
                         [](const auto& p) { return "Seed" + std::to_string(p.param); });

TEST(PunchIntervals, TheGapsSpreadOverTheWholeSecondAndStopWithTimerAttack) {
  FixedStage s(99);
  SceneObject& tree = s.make("Tree");
  auto& p = tree.add<PunchingTree>();
  p.Punch = template_of("Punch");
  std::vector<int> gaps;
  int seen = 0, last = 0;
  for (int frame = 1; frame <= 60 * 60; ++frame) {
    s.frames(1);
    const int now = s.count("Punch(Clone)");
    // The first punch has no predecessor, so it only sets last and adds no gap.
    if (now != seen && last > 0) gaps.push_back(frame - last);
    if (now != seen) last = frame;
    seen = now;
  }
  ASSERT_GE(gaps.size(), 30u);
  // The two bounds together rule out a constant gap and a draw from a narrow band, which the 60 to
  // 121 limits of the test above would let pass.
  EXPECT_LT(*std::min_element(gaps.begin(), gaps.end()), 70);
  EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()), 110);
  p.TimerAttack = 0.0f;
  // Longer than the longest gap, so a punch already being waited for would have shown up.
  s.frames(200);
  EXPECT_EQ(s.count("Punch(Clone)"), seen) << "no punch once it is 0";
}

// --- the pop-up claw ---------------------------------------------------------------------

struct ClawCase {
  const char* name;
  float hero_x;
  bool out;
};

class Claw : public ::testing::TestWithParam<ClawCase> {};

// The limit is strict: 1.99 brings the claw out and 2.0 does not. The negative x shows that the
// distance counts on both sides.
TEST_P(Claw, ComesOutOnlyWhileTheHeroIsNearerThanTwoUnits) {
  const ClawCase c = GetParam();
  FixedStage s;
  s.block("Torvund_player", {c.hero_x, 0, 0}, {0.6f, 1}, "Player");
  SceneObject& claw = s.block("Claw", {0, 0, 0}, {0.6f, 0.6f}, "Enemy", false, BodyType::kinematic);
  claw.add<OutAndHideEnemy>();
  s.frames(3);
  EXPECT_NEAR(claw.position().y, c.out ? 1.0f : 0.0f, 1e-5f);
  EXPECT_NEAR(claw.position().x, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, Claw,
                         ::testing::Values(ClawCase{"Near", 1.0f, true}, ClawCase{"JustInside", -1.99f, true},
                                           ClawCase{"ExactlyTwo", 2.0f, false}, ClawCase{"Far", 5.0f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Claw, DropsBackWhenTheHeroLeavesAndRisesByItsOwnHeight) {
  FixedStage s;
  SceneObject& hero = s.block("Torvund_player", {1, 0, 0}, {0.6f, 1}, "Player", false, BodyType::kinematic);
  SceneObject& claw = s.block("Claw", {0, 0, 0}, {0.6f, 0.6f}, "Enemy", false, BodyType::kinematic);
  // Despite its name the field sets the rise along y. The value 1.5 differs from the 1.0 seen in
  // the table above, so the height must come from here.
  claw.add<OutAndHideEnemy>().posXnew = 1.5f;
  s.frames(2);
  EXPECT_NEAR(claw.position().y, 1.5f, 1e-5f);
  hero.set_position({4, 0, 0});
  s.frames(1);
  EXPECT_NEAR(claw.position().y, 0.0f, 1e-5f) << "at once, no motion in between";
}

// --- the moving spikes -------------------------------------------------------------------

TEST(Spikes, RiseAtTwoUnitsASecondAndShuttleBetweenTwoFloors) {
  FixedStage s;
  s.block("Ceiling", {0, 3.5f, 0}, {4, 1}, "Suelo");
  s.block("Floor", {0, -3.5f, 0}, {4, 1}, "Suelo");
  SceneObject& spikes = s.block("Spikes", {0, 0, 0}, {1, 0.5f}, "LetalDamage", false, BodyType::dynamic);
  spikes.get<Body>()->set_gravity_scale(0.0f);
  // Contact with a floor may not tip the spikes or push them sideways, which leaves y as their
  // only motion.
  spikes.get<Body>()->set_constraints(Body::freeze_rotation | Body::freeze_position_x);
  auto& p = spikes.add<PuasMovement>();
  s.frames(30);
  EXPECT_NEAR(spikes.position().y, 1.0f, 0.05f);
  EXPECT_EQ(p.movement, (Vec2{0, 2}));
  int turns = 0;
  bool up = p.PlatDirection;
  float low = 0, high = 0;
  // The centre travels between about -2.75 and 2.75, as the floors' faces lie at 3 and the spikes
  // are 0.25 high on each side. A stroke of 5.5 units at 2 a second takes 2.75 seconds, so twelve
  // seconds hold about five turns.
  for (int i = 0; i < 60 * 12; ++i) {
    s.frames(1);
    turns += p.PlatDirection != up;
    up = p.PlatDirection;
    low = std::min(low, spikes.position().y);
    high = std::max(high, spikes.position().y);
  }
  EXPECT_GE(turns, 4) << "between the floors for ever";
  EXPECT_GT(high, 2.5f);
  EXPECT_LT(low, -2.5f);
  EXPECT_LT(high, 3.1f) << "never into the ceiling";
  EXPECT_GT(low, -3.1f);
}

TEST(Spikes, OtherThingsDoNotTurnThem) {
  FixedStage s;
  s.block("Crate", {0, 1.5f, 0}, {2, 1}, "Obstaculo");
  SceneObject& spikes = s.block("Spikes", {0, 0, 0}, {1, 0.5f}, "LetalDamage", false, BodyType::dynamic);
  spikes.get<Body>()->set_gravity_scale(0.0f);
  auto& p = spikes.add<PuasMovement>();
  // The crate's lower face is at 1.0, so the spikes meet it with their centre at 0.75, after some
  // 23 frames, and press against it for the rest of the second without turning.
  s.frames(60);
  EXPECT_TRUE(p.PlatDirection);
}

}  // namespace
}  // namespace torvund::testing
