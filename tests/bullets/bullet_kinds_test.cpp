// The projectile pieces on bodies built in code: each kind's path, what it costs the hero, the
// homing shot shot down and the shock wave left on landing.
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "bullets/bullet_floor.hpp"
#include "bullets/bullet_follow.hpp"
#include "bullets/bullet_movement_uniform.hpp"
#include "bullets/bullets_independent_damage.hpp"
#include "bullets/radial_bullets.hpp"
#include "bullets/shoot_boss_up.hpp"
#include "effects/parpadeo_color.hpp"
#include "game_state/life_system.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {
namespace {

// Builds small stages in code, without content files: a heart that holds the lives, static blocks
// for hero, floor and walls, and a round dynamic projectile that gets the component under test.
// Each test then runs frames and reads positions, velocities, object counts and lives, with
// distances worked out at 60 frames to a second. What a projectile leaves behind is found by its
// template's name plus "(Clone)". The seed set here fixes the random choices of a stage, which the
// riser test uses to try many of them repeatably.
StageOptions seeded(std::uint64_t seed) {
  StageOptions o;
  o.seed = seed;
  return o;
}

// A heart that takes lives, and whatever a test puts around its projectile.
class BulletStage : public Stage {
 public:
  // The tests that read the static LifeSystem::lifeNumbers count on 3 lives at the start of each
  // stage.
  explicit BulletStage(std::uint64_t seed = 1) : Stage(kNoContent, seeded(seed)) {
    make("Heart_Torvund").add<LifeSystem>();
  }

  SceneObject& block(const std::string& name, Vec3 at, Vec2 size, const std::string& tag, bool trigger = false,
                     BodyType type = BodyType::static_body) {
    SceneObject& o = make(name);
    o.set_tag(tag);
    o.set_position(at);
    o.add<Body>().set_type(type);
    o.add<BoxCollider>(size, trigger);
    return o;
  }
  // A static body, so a hit cannot push him away; dynamic projectiles still make contact with him.
  SceneObject& hero(Vec3 at) { return block("Torvund_player", at, {0.6f, 1.0f}, "Player"); }
  // The box is 1 high and centred half a unit under the wanted surface: a top of -0.3 puts the
  // centre at -0.8.
  SceneObject& ground(float top) { return block("Floor", {0, top - 0.5f, 0}, {60, 1}, "Suelo"); }

  // A dynamic round projectile, weightless unless told.
  SceneObject& projectile(const std::string& name, Vec3 at, float gravity = 0.0f) {
    SceneObject& o = make(name);
    o.set_position(at);
    Body& b = o.add<Body>();
    b.set_gravity_scale(gravity);
    // Contacts cannot turn the projectile, which matters because some kinds take their direction
    // from their own axes. A component that sets the angle itself still can.
    b.set_constraints(Body::freeze_rotation);
    // A body at rest would otherwise fall asleep and drop out of the simulation in the middle of a
    // test.
    b.set_can_sleep(false);
    o.add<CircleCollider>(0.15f);
    return o;
  }
};

// --- level flight ------------------------------------------------------------------------

struct UniformCase {
  const char* name;
  Vec3 scale;
  Vec3 euler;
  float sign;  // of the horizontal velocity
};

class UniformFlight : public ::testing::TestWithParam<UniformCase> {};

TEST_P(UniformFlight, FliesAtItsSpeedAlongItsMinusRightAxisWhileGravityPulls) {
  const UniformCase c = GetParam();
  BulletStage s;
  SceneObject& b = s.projectile("Bolt", {0, 0, 0}, 1.0f);
  b.set_local_scale(c.scale);
  b.set_local_euler(c.euler);
  b.add<BulletMovementUniform>().speed = 4.0f;
  // 60 frames are one second, so the distance in x equals the speed of 4. The fall speed checked
  // below builds up only if the component leaves the vertical velocity to physics.
  s.frames(60);
  EXPECT_NEAR(b.position().x, c.sign * 4.0f, 0.15f);
  EXPECT_NEAR(b.get<Body>()->velocity().x, c.sign * 4.0f, 1e-3f);
  EXPECT_LT(b.get<Body>()->velocity().y, -8.0f) << "gravity keeps acting";
}

// Unturned, minus right points to -x. A scale of -1 in x or a half turn about the vertical each
// reverses it once, so both of those fly to +x.
INSTANTIATE_TEST_SUITE_P(Table, UniformFlight,
                         ::testing::Values(UniformCase{"Unturned", {1, 1, 1}, {0, 0, 0}, -1.0f},
                                           UniformCase{"Mirrored", {-1, 1, 1}, {0, 0, 0}, 1.0f},
                                           UniformCase{"HalfTurnAboutTheVertical", {1, 1, 1}, {0, 180, 0}, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(UniformFlight, TouchingTheHeroRemovesItButTheGroundDoesNot) {
  BulletStage s;
  s.ground(-0.3f);
  // He stands on the floor, from -0.3 to 0.7, so the bolt sliding toward -x runs into his side at
  // x = -1.7.
  s.hero({-2, 0.2f, 0});
  SceneObject& b = s.projectile("Bolt", {0, 0, 0}, 1.0f);
  b.add<BulletMovementUniform>();
  EXPECT_GT(s.frames_until([&] { return s.count("Bolt") == 0; }, 60), 0);

  BulletStage t;
  t.ground(-0.3f);
  SceneObject& slide = t.projectile("Bolt", {0, 0, 0}, 1.0f);
  slide.add<BulletMovementUniform>();
  t.frames(60);
  EXPECT_EQ(t.count("Bolt"), 1) << "it slides along the floor";
  // Past where the hero stood in the first stage, so contact with the floor neither removes nor
  // stops it.
  EXPECT_LT(slide.position().x, -3.0f);
}

// --- the spinning swing ------------------------------------------------------------------

TEST(RadialSwing, SpinsTwoDegreesAFrameAndSwingsAlongTheDiagonal) {
  BulletStage s;
  SceneObject& b = s.projectile("Spinner", {0, 0, 0});
  b.add<RadialBullets>();
  s.frames(45);
  EXPECT_NEAR(b.euler().z, 90.0f, 0.01f);
  const Vec3 out = b.position();
  EXPECT_LT(out.x, -1.0f) << "toward the lower left while the cosine is positive";
  EXPECT_NEAR(out.x, out.y, 1e-3f) << "on the 45 degree line";
  // The sum of 10 cos(2k deg) / 60 over the first quarter turn: about 2.9 units each way.
  float expected = 0.0f;
  // The angle is stepped before it is used: the first term is the cosine of 2 degrees, the 45th
  // that of 90 degrees, which is 0.
  for (int k = 1; k <= 45; ++k)
    expected -= 10.0f * std::cos(2.0f * static_cast<float>(k) * std::numbers::pi_v<float> / 180.0f) / 60.0f;
  EXPECT_NEAR(out.x, expected, 0.2f);
  // 45 and 135 frames make 180, at 2 degrees each a full 360, over which the cosine sums to 0.
  s.frames(135);
  EXPECT_NEAR(b.position().x, 0.0f, 0.3f) << "a whole turn brings it back";
  EXPECT_NEAR(b.position().x, b.position().y, 1e-3f);
}

// --- the riser ---------------------------------------------------------------------------

TEST(Riser, CopiesRiseAtThreeOrFourNeverInBetweenAndTurnedOverFall) {
  bool seen3 = false, seen4 = false;
  // A fresh stage for each seed, since one riser shows only one choice. Half a second of rising
  // gives 1.5 units at speed 3 and 2 units at speed 4.
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    BulletStage s(seed);
    SceneObject& b = s.projectile("Riser", {0, 0, 0});
    b.add<ShootBossUp>();
    s.frames(30);
    const float speed = b.get<ShootBossUp>()->speed;
    ASSERT_TRUE(speed == 3.0f || speed == 4.0f) << "seed " << seed << ": " << speed;
    seen3 = seen3 || speed == 3.0f;
    seen4 = seen4 || speed == 4.0f;
    EXPECT_NEAR(b.position().y, speed * 0.5f, 0.1f) << "seed " << seed;
  }
  EXPECT_TRUE(seen3 && seen4) << "both speeds over the seeds";

  BulletStage s;
  SceneObject& b = s.projectile("Riser", {0, 0, 0});
  b.set_local_euler({0, 0, 180});
  // Set before the component is added, to show that it drives only the vertical motion and leaves
  // x alone.
  b.get<Body>()->set_velocity({1.5f, 0});
  b.add<ShootBossUp>();
  s.frames(30);
  EXPECT_LT(b.position().y, -1.0f) << "upside down it falls";
  EXPECT_NEAR(b.get<Body>()->velocity().x, 1.5f, 1e-3f) << "its sideways motion is kept";
}

// --- the homing shot ---------------------------------------------------------------------

class HomingStage : public BulletStage {
 public:
  // Gives the seeker two circles, the solid one of 0.15 and a trigger of 0.4 around it. Life must
  // be set before the first frame runs, because a seeker with no hit points bursts in that frame.
  SceneObject& seeker(Vec3 at, int life) {
    SceneObject& o = projectile("Seeker", at);
    o.add<CircleCollider>(0.4f, true);
    o.add<SpriteRenderer>();
    o.add<ParpadeoColor>();
    BulletFollow& f = o.add<BulletFollow>();
    f.Life = life;
    f.explodePref = template_of("Burst");
    return o;
  }
  // A shot of the hero's, where the seeker is.
  SceneObject& shot(const std::string& tag, Vec3 at) {
    // The tag becomes part of the name, so a "Power" shot is counted as "ShotPower". Being
    // kinematic, it stays where it is put.
    return block("Shot" + tag, at, {0.2f, 0.2f}, tag, false, BodyType::kinematic);
  }
  int bursts() const { return count("Burst(Clone)"); }
};

TEST(HomingShot, CreepsTowardTheHeroAtItsSpeedAndElseTowardTheRider) {
  HomingStage s;
  s.hero({10, 3, 0});
  SceneObject& b = s.seeker({0, 3, 0.5f}, 3);
  // The hero is at the same height, so the whole speed of 2 units a second goes into x. The
  // starting z of 0.5 has to be flattened to 0.
  s.frames(60);
  EXPECT_NEAR(b.position().x, 2.0f, 0.05f);
  EXPECT_FLOAT_EQ(b.position().z, 0.0f);

  HomingStage r;
  r.block("PlayerMoto", {0, -10, 0}, {1, 1}, "Player");
  SceneObject& c = r.seeker({0, 0, 0}, 3);
  r.frames(30);
  EXPECT_NEAR(c.position().y, -1.0f, 0.05f);
}

TEST(HomingShot, SurvivesAPowerHitIgnoresTheNextInsideItsGuardAndBurstsOnceAtTheThird) {
  HomingStage s;
  SceneObject& b = s.seeker({0, 0, 0}, 2);
  // Standing still keeps the seeker at the origin, where all the shots are placed.
  b.get<BulletFollow>()->speed = 0.0f;
  s.frames(1);
  s.shot("Power", {0, 0, 0});
  s.frames(2);
  EXPECT_EQ(b.get<BulletFollow>()->Life, 1);
  EXPECT_EQ(s.count("ShotPower"), 0) << "the shot is used up";
  bool tinted = false;
  for (int i = 0; i < 6; ++i) {
    tinted = tinted || b.get<ParpadeoColor>()->color() != Color{1, 1, 1, 1};
    s.frames(1);
  }
  EXPECT_TRUE(tinted) << "the hit tint";
  // Ten frames after the first shot was placed, about 0.17 s, the check below still falls inside
  // the guard.
  SceneObject& early = s.shot("Power2", {0, 0, 0});
  s.frames(2);
  EXPECT_EQ(b.get<BulletFollow>()->Life, 1) << "inside the 0.5 s guard";
  EXPECT_EQ(s.count("ShotPower2"), 1) << "an ignored shot is not used up";
  // The ignored shot still lies on the seeker. It has to go, so that the next hit can come only
  // from the new shot.
  s.engine().remove(&early);
  // These 30 frames alone last the 0.5 s of the guard.
  s.frames(30);
  s.shot("Power2", {0, 0, 0});
  s.frames(3);
  EXPECT_EQ(s.count("Seeker"), 0);
  // More frames after the seeker is gone, to catch a second burst that came late.
  s.frames(10);
  EXPECT_EQ(s.bursts(), 1) << "the burst is copied once";
}

TEST(HomingShot, WithNoHitPointsBurstsOnItsFirstFrame) {
  HomingStage s;
  s.seeker({0, 0, 0}, 0);
  s.frames(1);
  EXPECT_EQ(s.bursts(), 1);
  s.frames(1);
  EXPECT_EQ(s.count("Seeker"), 0);
}

TEST(HomingShot, TheGroundTakesItOnlyOutsideItsGuard) {
  HomingStage s;
  s.ground(0.0f);
  // The seeker is weightless, so a hero below the floor is what draws it down. At 2 units a second
  // it covers the 0.85 units to contact in about 26 frames, well within the 45.
  s.hero({0, -5, 0});
  SceneObject& b = s.seeker({0, 1, 0}, 3);
  // Moves the end of the guard far beyond the 0.75 s this stage runs.
  b.get<BulletFollow>()->shootTime.until = 100.0f;
  s.frames(45);
  ASSERT_LT(b.position().y, 0.3f) << "down on the floor";
  EXPECT_EQ(s.count("Seeker"), 1) << "guarded, the ground does not take it";

  HomingStage t;
  t.ground(0.0f);
  t.hero({0, -5, 0});
  t.seeker({0, 1, 0}, 3);
  EXPECT_GT(t.frames_until([&] { return t.count("Seeker") == 0; }, 120), 0);
  EXPECT_EQ(t.bursts(), 0) << "landing is no burst";
}

// --- landing into a shock wave -----------------------------------------------------------

TEST(ShockOnLanding, EachProjectileLeavesItsWaveAtItsFirstChildAndIsGone) {
  BulletStage s;
  s.ground(0.0f);
  for (float x : {0.0f, 3.0f}) {
    SceneObject& b = s.projectile("Mortar", {x, 1, 0}, 1.0f);
    s.make("ShockPoint", &b).set_local_position({0, -0.1f, 0});
    b.add<BulletFloor>().shock_bullet = template_of("Wave");
  }
  ASSERT_GT(s.frames_until([&] { return s.count("Mortar") == 0; }, 120), 0);
  ASSERT_EQ(s.count("Wave(Clone)"), 2) << "two landings within 0.5 s, one timer each";
  for (const auto& o : s.engine().world().objects()) {
    if (o->name() == "Wave(Clone)") {
      // The mortar lands with its centre at about 0.15 and the child sits 0.1 lower, at 0.05. A
      // wave started at the mortar's own position would fail this bound.
      EXPECT_LT(o->position().y, 0.1f) << "at the point under it";
    }
  }
}

TEST(ShockOnLanding, WithoutAChildTheWaveStartsWhereItLandsAndNothingElseSetsItOff) {
  BulletStage s;
  s.ground(0.0f);
  s.block("Wall", {-2, 3, 0}, {0.5f, 6}, "Obstaculo");
  SceneObject& b = s.projectile("Mortar", {0, 1, 0}, 1.0f);
  // At 6 units a second it meets the wall's face at x = -1.75 after about 0.27 s, before it has
  // fallen the 0.85 units to the floor.
  b.get<Body>()->set_velocity({-6, 0});
  b.add<BulletFloor>().shock_bullet = template_of("Wave");
  ASSERT_GT(s.frames_until([&] { return s.count("Mortar") == 0; }, 180), 0);
  EXPECT_EQ(s.count("Wave(Clone)"), 1);
}

// --- the cost to the hero ----------------------------------------------------------------

class HeroCost : public ::testing::TestWithParam<int> {};

TEST_P(HeroCost, TouchingTheHeroCostsRestLifeOnceAndRemovesIt) {
  const int rest = GetParam();
  BulletStage s;
  s.hero({0, 0, 0});
  SceneObject& b = s.projectile("Bolt", {-2, 0, 0});
  // The bolt touches the hero's side when its centre is at x = -0.45, after about 0.26 s or 16
  // frames.
  b.get<Body>()->set_velocity({6, 0});
  b.add<BulletsIndependentDamage>().restLife = rest;
  ASSERT_GT(s.frames_until([&] { return s.count("Bolt") == 0; }, 60), 0);
  // Another second after the bolt is gone, so that a life taken late or twice would show.
  s.frames(60);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3 - rest);
}

INSTANTIATE_TEST_SUITE_P(Table, HeroCost, ::testing::Values(1, 2),
                         [](const auto& p) { return "RestLife" + std::to_string(p.param); });

TEST(HeroCost, TheGroundAndOtherThingsDoNotRemoveIt) {
  BulletStage s;
  s.ground(0.0f);
  SceneObject& b = s.projectile("Bolt", {0, 1, 0}, 1.0f);
  b.add<BulletsIndependentDamage>().restLife = 1;
  // The drop to the floor takes less than half of this second; for the rest the bolt lies in
  // contact with the ground.
  s.frames(60);
  EXPECT_EQ(s.count("Bolt"), 1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
}

}  // namespace
}  // namespace torvund::testing
