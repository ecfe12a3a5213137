// The kinds that set their position along a fixed path: the drifting flyer, the shuttle and
// the orbiter. Stages built in code: a hero to drift toward, shots to take.
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "effects/parpadeo_color.hpp"
#include "enemies/enemy_movement_3.hpp"
#include "enemies/enemy_movement_8.hpp"
#include "enemies/enemy_movement_circle.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {
namespace {

// Steps small hand-built stages frame by frame and checks where each path-following enemy ends up
// and what a hit does to it. The stage class puts a ControlGeneralJuego in the scene first and
// offers helpers that build a hero, tagged shots and an enemy body; the tests add the movement
// component themselves and set its public fields before the first frame runs. Expected positions
// are worked out by counting frames at 60 a second. Scores are read from the static
// ControlGeneralJuego::MyScore, and objects are counted by name, so the names given by the helpers
// matter to the checks.
class PathStage : public Stage {
 public:
  PathStage() { make("Control").add<ControlGeneralJuego>(); }

  SceneObject& block(const std::string& name, Vec3 at, Vec2 size, const std::string& tag, bool trigger = false,
                     BodyType type = BodyType::static_body) {
    SceneObject& o = make(name);
    o.set_tag(tag);
    o.set_position(at);
    o.add<Body>().set_type(type);
    o.add<BoxCollider>(size, trigger);
    return o;
  }
  // Kinematic, so gravity does not pull it down and it stays where a test puts it until
  // set_position moves it.
  SceneObject& hero(Vec3 at) { return block("Torvund_player", at, {0.6f, 1.0f}, "Player", false, BodyType::kinematic); }
  // A shot of the hero's: a weightless dynamic body, a trigger unless told.
  SceneObject& shot(const std::string& tag, Vec3 at, bool trigger = true) {
    // The tag becomes part of the name, so a "Power" shot is counted as "ShotPower". Changing this
    // prefix breaks each check that a shot was used up.
    SceneObject& o = block("Shot" + tag, at, {0.3f, 0.3f}, tag, trigger, BodyType::dynamic);
    o.get<Body>()->set_gravity_scale(0.0f);
    return o;
  }
  // A hovering enemy body that the shots can touch.
  SceneObject& flyer_body(const std::string& name, Vec3 at) {
    SceneObject& o = make(name);
    o.set_tag("Enemy");
    o.set_position(at);
    Body& b = o.add<Body>();
    b.set_type(BodyType::kinematic);
    o.add<BoxCollider>(Vec2{0.8f, 0.8f});
    o.add<SpriteRenderer>();
    o.add<ParpadeoColor>();
    return o;
  }
};

// --- the drifting flyer ------------------------------------------------------------------

struct PathCase {
  const char* name;
  bool zigzag, elevation, descend, recto;
  // Must match one of the strings built in the test body, or be empty when no flag is set.
  const char* kept;  // the flag left set
  float rise;        // a frame
};

class FlyerPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(FlyerPath, TheFirstFlagSetChoosesThePathAndTheOthersAreCleared) {
  const PathCase c = GetParam();
  PathStage s;
  s.hero({10, 0, 0});
  SceneObject& f = s.flyer_body("Flyer", {0, 0, 0});
  auto& m = f.add<EnemyMovement3>();
  m.ZigZag = c.zigzag;
  m.Elevation = c.elevation;
  m.Descend = c.descend;
  m.Recto = c.recto;
  s.frames(50);
  // Tests the flags in the same order of precedence the component is expected to use. It would
  // hide a second flag left set, which is why the sum of the four is checked as well.
  const std::string kept = m.ZigZag      ? "ZigZag"
                           : m.Elevation ? "Elevation"
                           : m.Descend   ? "Descend"
                           : m.Recto     ? "Recto"
                                         : "";
  EXPECT_EQ(kept, c.kept);
  EXPECT_EQ(m.ZigZag + m.Elevation + m.Descend + m.Recto, kept.empty() ? 0 : 1);
  const bool moves = !kept.empty();
  // The hero stands at x 10, so the drift is toward +x: 50 frames of 0.02 make 1.0. With no flag
  // set there is no sideways drift either.
  EXPECT_NEAR(f.position().x, moves ? 1.0f : 0.0f, 1e-3f) << "0.02 a frame toward the hero";
  EXPECT_NEAR(f.position().y, 50 * c.rise, 1e-3f);
}

// The single-flag rows fix what each path does, and the rows with several flags fix the
// precedence: ZigZag, then Elevation, then Descend, then Recto. Descend is expected to climb at
// the same 0.02 as Elevation, so 50 frames end at y 1.0 for both.
INSTANTIATE_TEST_SUITE_P(Table, FlyerPath,
                         ::testing::Values(PathCase{"Level", true, false, false, false, "ZigZag", 0.0f},
                                           PathCase{"Straight", false, false, false, true, "Recto", 0.0f},
                                           PathCase{"Rising", false, true, false, false, "Elevation", 0.02f},
                                           PathCase{"DescendRisesToo", false, false, true, false, "Descend", 0.02f},
                                           PathCase{"ZigZagBeatsTheRest", true, true, true, true, "ZigZag", 0.0f},
                                           PathCase{"ElevationBeatsDescendAndRecto", false, true, true, true,
                                                    "Elevation", 0.02f},
                                           PathCase{"NoPathHovers", false, false, false, false, "", 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Flyer, KeepsTheSideChosenWhenItAppearedWhileItsFacingFollowsTheHero) {
  PathStage s;
  SceneObject& hero = s.hero({-3, 0, 0});
  SceneObject& f = s.flyer_body("Flyer", {0, 0, 0});
  auto& m = f.add<EnemyMovement3>();
  m.Recto = true;
  s.frames(1);
  EXPECT_FLOAT_EQ(m.valvel, -0.02f);
  EXPECT_TRUE(m.m_FacingRight) << "the hero on its left: as it was";
  // The hero crosses to the other side after the first frame has already fixed the drift, which
  // separates the two behaviours: speed keeps its sign, facing does not.
  hero.set_position({5, 0, 0});
  s.frames(30);
  EXPECT_FLOAT_EQ(m.valvel, -0.02f) << "chosen once";
  // 1 frame before the hero moved and 30 after it, all at -0.02: 31 * -0.02 = -0.62. Had the drift
  // turned with the hero, x would be near 0.58.
  EXPECT_NEAR(f.position().x, -0.62f, 1e-3f);
  EXPECT_FALSE(m.m_FacingRight);
  EXPECT_FLOAT_EQ(f.local_scale().x, -1.0f) << "turned by its x scale";
  hero.set_position({-5, 0, 0});
  s.frames(1);
  EXPECT_TRUE(m.m_FacingRight);
  EXPECT_FLOAT_EQ(f.local_scale().x, 1.0f);
}

TEST(Flyer, HoldsStillWhileTheGameTimeStandsStill) {
  PathStage s;
  s.hero({5, 0, 0});
  SceneObject& f = s.flyer_body("Flyer", {0, 0, 0});
  f.add<EnemyMovement3>().Elevation = true;
  s.frames(1);
  // Taken after one running frame, so the flyer is already under way and the exact comparison
  // below shows the stopped clock holding it, not a path that never began.
  const Vec3 at = f.position();
  s.engine().time().set_time_scale(0.0f);
  s.frames(30);
  EXPECT_EQ(f.position(), at);
}

struct FlyerHitCase {
  const char* tag;
  bool trigger;
  // Power takes 1 and Power4 takes 5; Power2 and Power3 take nothing, yet they still score, are
  // used up and start the wait.
  int life_after;  // from 6
};

class FlyerHits : public ::testing::TestWithParam<FlyerHitCase> {};

TEST_P(FlyerHits, EveryShotPaysAndIsUsedUpAndOneCountsEveryFiveSeconds) {
  const FlyerHitCase c = GetParam();
  PathStage s;
  // Well clear of the origin, where the shots appear, so that they meet only the flyer. No path
  // flag is set, so the flyer hovers there and the second shot overlaps it too.
  s.hero({5, 3, 0});
  SceneObject& f = s.flyer_body("Flyer", {0, 0, 0});
  auto& m = f.add<EnemyMovement3>();
  m.Life = 6;
  m.points = 40;
  s.frames(1);
  s.shot(c.tag, {0, 0, 0}, c.trigger);
  s.frames(2);
  EXPECT_EQ(m.Life, c.life_after);
  EXPECT_EQ(s.count(std::string("Shot") + c.tag), 0) << "used up";
  EXPECT_EQ(ControlGeneralJuego::MyScore, 40);
  // The hit came at most two frames ago, about 0.03 s, so a five-second wait still has more than
  // 4.9 s to run.
  EXPECT_GT(m.shootTime.until, s.now() + 4.9f);
  s.shot(c.tag, {0, 0, 0}, c.trigger);
  s.frames(2);
  EXPECT_EQ(m.Life, c.life_after) << "inside the five seconds";
  // The first shot is already gone, so the one counted here is the second.
  EXPECT_EQ(s.count(std::string("Shot") + c.tag), 1) << "an ignored shot is not used up";
}

INSTANTIATE_TEST_SUITE_P(Table, FlyerHits,
                         ::testing::Values(FlyerHitCase{"Power", true, 5}, FlyerHitCase{"Power2", true, 6},
                                           FlyerHitCase{"Power3", true, 6}, FlyerHitCase{"Power4", true, 1},
                                           FlyerHitCase{"Power4", false, 1}),
                         [](const auto& p) {
                           // Power4 is listed both as a trigger and as a solid, and the suffix
                           // keeps the two names apart; GoogleTest requires unique names within a
                           // suite.
                           return std::string(p.param.tag) + (p.param.trigger ? "Trigger" : "Solid");
                         });

TEST(Flyer, ShotDownItLeavesItsSmokeOncePaysAndGoes) {
  PathStage s;
  s.hero({5, 3, 0});
  SceneObject& f = s.flyer_body("Flyer", {0, 0, 0});
  auto& m = f.add<EnemyMovement3>();
  m.Life = 1;
  m.points = 25;
  m.explode_smoke = template_of("Smoke");
  s.frames(1);
  s.shot("Power", {0, 0, 0});
  s.frames(3);
  EXPECT_EQ(s.count("Smoke(Clone)"), 1);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 50) << "the hit and the death";
  // 12 frames are 0.2 s, added to those already run since the hit. The smoke count is checked
  // again afterwards to show that the dying flyer left no second cloud while it waited.
  s.frames(12);
  EXPECT_EQ(s.count("Flyer"), 0) << "gone 0.2 s later";
  EXPECT_EQ(s.count("Smoke(Clone)"), 1);
}

// --- the shuttle -------------------------------------------------------------------------

struct StretchCase {
  const char* name;
  bool vertical;
  // The starting direction of the phase count, not a direction on screen: counting up runs toward
  // +x when horizontal but toward -y when vertical.
  bool up_first;    // PlatDirection
  Vec2 first_end;   // where the first leg ends (frames 0..200)
  Vec2 second_end;  // and the second (200..600)
};

class ShuttleStretch : public ::testing::TestWithParam<StretchCase> {};

TEST_P(ShuttleStretch, ReversesOnlyWhenItsPhasePassesALimit) {
  const StretchCase c = GetParam();
  PathStage s;
  SceneObject& o = s.make("Shuttle");
  auto& m = o.add<EnemyMovement8>();
  m.Vertical = c.vertical;
  m.PlatDirection = c.up_first;
  // The shuttle starts in the middle of its stretch, so the first leg is half a crossing: 200
  // frames at 0.01 make 2 units. The next leg crosses all 4 units, from -2 to 2 in the first case,
  // and takes 400 frames. The 0.03 tolerance is three frames of travel.
  s.frames(201);
  EXPECT_NEAR(o.position().x, c.first_end.x, 0.03f);
  EXPECT_NEAR(o.position().y, c.first_end.y, 0.03f);
  s.frames(400);
  EXPECT_NEAR(o.position().x, c.second_end.x, 0.03f);
  EXPECT_NEAR(o.position().y, c.second_end.y, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Table, ShuttleStretch,
                         ::testing::Values(StretchCase{"Horizontal", false, false, {-2, 0}, {2, 0}},
                                           StretchCase{"HorizontalCountingUp", false, true, {2, 0}, {-2, 0}},
                                           StretchCase{"Vertical", true, false, {0, 2}, {0, -2}},
                                           StretchCase{"VerticalCountingUp", true, true, {0, -2}, {0, 2}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Shuttle, TouchingTheGroundSetsItsPhaseToOneAndItTurnsBack) {
  PathStage s;
  s.block("Wall", {1.0f, 0, 0}, {0.5f, 4}, "Suelo");
  SceneObject& o = s.flyer_body("Shuttle", {0, 0, 0});
  // Replaces the kinematic type set by flyer_body; with gravity switched off as well, the dynamic
  // body does not fall away from its path.
  o.get<Body>()->set_type(BodyType::dynamic);
  o.get<Body>()->set_gravity_scale(0.0f);
  auto& m = o.add<EnemyMovement8>();
  m.PlatDirection = true;  // rightward, toward the wall
  // The gap is 0.35: the wall's near face is at 0.75 and the shuttle's edge at 0.4. At 0.01 a
  // frame it is closed in about 35 frames, and the cap of 120 stays below the 200 at which the
  // phase would reach its limit unaided.
  ASSERT_GT(s.frames_until([&] { return m.limitate >= 1.0f; }, 120), 0);
  const int turned = s.frames_until([&] { return !m.PlatDirection; }, 120);
  EXPECT_TRUE(turned > 0 && turned < 3) << "long before its phase would turn it: " << turned;
  EXPECT_LT(m.movement.x, 0.0f) << "away from the wall";
}

TEST(Shuttle, TurnsAQuarterEveryFiveSecondsAndItsPathTurnsWithIt) {
  PathStage s;
  SceneObject& o = s.make("Shuttle");
  auto& m = o.add<EnemyMovement8>();
  m.Rotate = true;
  // Just short of the 300 frames that make five seconds; the six that follow carry it past the
  // turn.
  s.frames(297);
  EXPECT_NEAR(o.euler().z, 0.0f, 0.01f);
  s.frames(6);
  EXPECT_NEAR(o.euler().z, 90.0f, 0.01f);
  const Vec3 at = o.position();
  // Ten frames at 0.01 give 0.1 of travel, now along y. They fall between the reversals near
  // frames 200 and 600, so the shuttle does not double back and shrink the distance.
  s.frames(10);
  EXPECT_NEAR(o.position().x, at.x, 1e-4f);
  EXPECT_GT(std::abs(o.position().y - at.y), 0.09f) << "its left is now down or up";
  s.frames(300);
  EXPECT_NEAR(o.euler().z, 180.0f, 0.01f);
  m.Rotate = false;  // asked before each wait: the wait under way still ends in a turn
  s.frames(301);
  EXPECT_NEAR(o.euler().z, 270.0f, 0.01f);
  s.frames(301);
  EXPECT_NEAR(o.euler().z, 270.0f, 0.01f) << "then the turning stops";
}

TEST(Shuttle, OnlyPowerFourEndsItInSmokeWithoutUsingTheBlockUp) {
  PathStage s;
  SceneObject& o = s.flyer_body("Shuttle", {0, 0, 0});
  o.get<Body>()->set_type(BodyType::dynamic);
  o.get<Body>()->set_gravity_scale(0.0f);
  auto& m = o.add<EnemyMovement8>();
  m.points = 30;
  m.explode_smoke = template_of("Smoke");
  s.frames(1);
  s.shot("Power", {0, 0, 0}, false);
  s.shot("Power3", {0, 0, 0}, true);
  s.frames(10);
  EXPECT_EQ(s.count("Shuttle"), 1);
  EXPECT_EQ(s.count("Smoke(Clone)"), 0);
  // Both shots go before the block arrives, so the smoke and score checked next can come only from
  // Power4.
  s.engine().remove(&s.object("ShotPower"));
  s.engine().remove(&s.object("ShotPower3"));
  s.frames(1);
  // Placed at the shuttle's present position, since it has been moving since the first frame and
  // is no longer at the origin.
  s.block("Block", o.position(), {0.6f, 0.6f}, "Power4", false, BodyType::dynamic).get<Body>()->set_gravity_scale(0);
  s.frames(3);
  EXPECT_EQ(s.count("Smoke(Clone)"), 1);
  // Paid once, unlike the flyer, which pays for the hit and again for the death.
  EXPECT_EQ(ControlGeneralJuego::MyScore, 30);
  EXPECT_EQ(s.count("Block"), 1) << "not used up";
  s.frames(12);
  EXPECT_EQ(s.count("Shuttle"), 0);
  EXPECT_EQ(m.Life, 5) << "its hit points are never lowered";
}

// --- the orbiter -------------------------------------------------------------------------

struct OrbitCase {
  const char* name;
  bool der_sense;
  float seconds;
  // With t in seconds, true gives (2 sin t, 2 cos t), starting above the centre; false gives the
  // same offset negated, starting below it.
  Vec2 offset;  // from the centre, for radius 2
};

class Orbit : public ::testing::TestWithParam<OrbitCase> {};

TEST_P(Orbit, AroundItsCentreOnceEveryTwoPiSeconds) {
  const OrbitCase c = GetParam();
  PathStage s;
  SceneObject& centre = s.make("Centre");
  centre.set_position({3, 1, 0.5f});
  SceneObject& o = s.make("Orbiter");
  auto& m = o.add<EnemyMovementCircle>();
  m.Centro = &centre;
  m.rad = 2.0f;
  m.der_sense = c.der_sense;
  // Rounding to whole frames is off by at most half a frame, 1/120 s. At radius 2 and one radian a
  // second that is about 0.017 units, just inside the 0.02 tolerance; half a turn, 188.5 frames
  // run as 188, comes closest to it.
  const int frames = static_cast<int>(std::lround(c.seconds * 60.0f));
  s.frames(frames);
  EXPECT_NEAR(o.position().x, 3 + c.offset.x, 0.02f);
  EXPECT_NEAR(o.position().y, 1 + c.offset.y, 0.02f);
  // The depth is taken from the centre, while the radius shapes x and y alone.
  EXPECT_FLOAT_EQ(o.position().z, 0.5f);
}

constexpr float kPi = std::numbers::pi_v<float>;
INSTANTIATE_TEST_SUITE_P(Table, Orbit,
                         ::testing::Values(OrbitCase{"QuarterTurn", true, kPi / 2, {2, 0}},
                                           OrbitCase{"HalfTurn", true, kPi, {0, -2}},
                                           OrbitCase{"WholeTurn", true, 2 * kPi, {0, 2}},
                                           OrbitCase{"OtherSense", false, kPi / 2, {-2, 0}},
                                           OrbitCase{"OtherSenseWhole", false, 2 * kPi, {0, -2}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Orbit, FollowsItsCentreWhenItMoves) {
  PathStage s;
  SceneObject& centre = s.make("Centre");
  SceneObject& o = s.make("Orbiter");
  auto& m = o.add<EnemyMovementCircle>();
  m.Centro = &centre;
  m.rad = 1.0f;
  s.frames(10);
  centre.set_position({10, -4, 0});
  // A single frame is enough: the position is set from the centre's current place, so the orbiter
  // jumps along with it and is at distance 1 at once, without trailing behind.
  s.frames(1);
  EXPECT_NEAR((o.position().xy() - Vec2{10, -4}).length(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace torvund::testing
