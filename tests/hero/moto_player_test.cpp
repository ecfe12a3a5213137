// The motorcycle, its aiming pointer and its shots, on the game's own templates: steering and
// tilt, shots toward the pointer at any angle (and with no direction at all), the cool-down
// that shots and damage share, what each hazard costs, the fall death, the remains, the
// rider's hair, and a turret taking aim at the rider.

#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "enemies/shoot_to_player.hpp"
#include "enemies/translate_bullet.hpp"
#include "hero/hair_script_2.hpp"
#include "hero/translate_bullets_moto.hpp"
#include "platform/animation/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/hero/rider_stage.hpp"

namespace torvund::testing::hero {
namespace {

// --- steering and tilt -----------------------------------------------------------------------

struct TiltCase {
  const char* name;
  float move;
  float tilt;  // degrees about the depth axis, counter-clockwise
};

class RiderTilt : public ::testing::TestWithParam<TiltCase> {};

TEST_P(RiderTilt, LeansIntoTheTurnAndRunsAtFullSpeedTimesTheInput) {
  const TiltCase c = GetParam();
  RiderStage s;
  s.frames(10);
  s.axis("XboxLeftStickHorizontal", c.move);
  s.frames(3);
  const float z = s.rider->local_rotation().to_euler().z;
  // Angles are compared modulo 360, since -20 may be read back as 340: remainder(340 + 20, 360) is
  // 0.
  EXPECT_NEAR(std::remainder(z - c.tilt, 360.0f), 0.0f, 1e-3f);
  // Speed scales with the input while the tilt follows its sign alone: 0.25 gives 1.25 units per
  // second at the full 20 degrees.
  EXPECT_NEAR(s.body().velocity().x, c.move * 5.0f, 1e-4f);
  EXPECT_EQ(s.moto->move, c.move);
}

INSTANTIATE_TEST_SUITE_P(Moves, RiderTilt,
                         ::testing::Values(TiltCase{"AtRest", 0.0f, 0.0f}, TiltCase{"FullRight", 1.0f, -20.0f},
                                           TiltCase{"SlightlyRight", 0.25f, -20.0f}, TiltCase{"FullLeft", -1.0f, 20.0f},
                                           TiltCase{"SlightlyLeft", -0.3f, 20.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RiderTilt, KeepsTheOtherAnglesAndComesBackUpright) {
  RiderStage s;
  s.rider->set_local_euler({0, 180, 0});  // a rider drawn mirrored stays mirrored
  s.frames(2);
  s.axis("XboxLeftStickHorizontal", 1.0f);
  s.frames(2);
  s.axis("XboxLeftStickHorizontal", 0.0f);
  s.frames(2);
  const Vec3 e = s.rider->local_rotation().to_euler();
  // Had the lean overwritten the whole rotation, y would be back at 0 and this difference would be
  // 180 in size.
  EXPECT_NEAR(std::remainder(e.y - 180.0f, 360.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(std::remainder(e.z, 360.0f), 0.0f, 1e-3f);
}

// --- shots -----------------------------------------------------------------------------------

struct AimCase {
  const char* name;
  // Counter-clockwise from the right: 90 becomes the direction (0, 1), straight up.
  float degrees;
  float distance;
};

class RiderAim : public ::testing::TestWithParam<AimCase> {};

// The pointer is kept at the aimed spot by hand (its own component clamps it to its limits,
// which are opened wide here), and the shot's flight is checked against the true direction.
TEST_P(RiderAim, TheShotFliesFromTheMotorcycleStraightTowardThePointer) {
  const AimCase c = GetParam();
  RiderStage s;
  s.free_pointer();
  s.frames(10);
  const float a = c.degrees * std::numbers::pi_v<float> / 180.0f;
  const Vec2 way{std::cos(a), std::sin(a)};
  const Vec3 from = s.rider->position();
  s.pointer->set_position(from + Vec3(way * c.distance));
  s.hold("XboxX");
  s.frames(1);
  SceneObject* shot = s.copy("MotoShot");
  ASSERT_NE(shot, nullptr);
  const auto& flight = *shot->get<TranslateBulletsMoto>();
  EXPECT_NEAR(flight.m_direction.x, way.x, 1e-4f);
  EXPECT_NEAR(flight.m_direction.y, way.y, 1e-4f);
  EXPECT_TRUE(flight.isReady);
  // Six frames at 60 a second are 0.1 s, so a shot covers a tenth of its speed, counted from the
  // motorcycle's own position.
  s.frames(6);
  const Vec2 flown = shot->position().xy() - from.xy();
  EXPECT_NEAR(flown.length(), flight.speed * 6.0f / 60.0f, 1e-3f);
  // The cross product with a unit vector is the distance from the line. It is also 0 for a shot
  // flying backwards, which the m_direction checks above rule out.
  EXPECT_NEAR(flown.x * way.y - flown.y * way.x, 0.0f, 1e-3f) << "on the line to the pointer";
}

// The distances run from 0.01 to 8, so a direction that was not brought to length 1 would show in
// the checks at once.
INSTANTIATE_TEST_SUITE_P(Angles, RiderAim,
                         ::testing::Values(AimCase{"Right", 0, 4}, AimCase{"UpRight", 45, 3}, AimCase{"Up", 90, 5},
                                           AimCase{"UpLeft", 135, 0.5f}, AimCase{"Left", 180, 8},
                                           AimCase{"DownLeft", 225, 2}, AimCase{"Down", 270, 1},
                                           AimCase{"DownRight", 300, 0.01f}, AimCase{"Shallow", 3, 6}),
                         [](const auto& p) { return std::string(p.param.name); });

// The pointer and the motorcycle coincide, so the vector between them is zero and dividing by its
// length would give NaN. The expected direction is exactly (0, 0), and the shot keeps its place
// but still expires.
TEST(RiderShots, WithThePointerOnTheMotorcycleTheShotStaysWhereItAppearedUntilItGoes) {
  RiderStage s;
  s.free_pointer();
  s.frames(10);
  s.pointer->set_position(s.rider->position());
  s.hold("XboxX");
  s.frames(1);
  SceneObject* shot = s.copy("MotoShot");
  ASSERT_NE(shot, nullptr);
  // The reference turns false when the shot is removed, whereas the raw pointer would dangle; that
  // is why it is asserted before shot is read again.
  const ObjectRef alive(shot);
  const Vec3 at = shot->position();
  const auto& flight = *shot->get<TranslateBulletsMoto>();
  EXPECT_EQ(flight.m_direction, Vec2{});
  EXPECT_TRUE(flight.isReady);
  s.frames(20);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(std::isfinite(shot->position().x) && std::isfinite(shot->position().y));
  EXPECT_EQ(shot->position().xy(), at.xy());
  // 20 + 15 frames are about 0.58 s, past the half second; the check above came at about 0.33 s.
  s.frames(15);
  EXPECT_FALSE(alive) << "gone 0.5 s after its first frame";
}

TEST(RiderShots, AShotSwellsOnItsFirstFrameAndCostsAFifthOfTheSpellBar) {
  RiderStage s;
  s.frames(10);
  s.hold("XboxX");
  s.frames(1);
  SceneObject* shot = s.copy("MotoShot");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->local_scale().x, 1.0f) << "not yet: it swells on its first frame";
  s.frames(1);
  EXPECT_NEAR(shot->local_scale().x, 1.1f, 1e-5f);
  EXPECT_NEAR(shot->local_scale().y, 1.1f, 1e-5f);
  EXPECT_NEAR(s.spell_bar().fill, 0.8f, 1e-5f);
  EXPECT_EQ(s.plays("hero_shoot"), 1);
  EXPECT_TRUE(s.moto->spell);
  s.hold("XboxX", false);
  s.frames(1);
  EXPECT_FALSE(s.moto->spell);
}

TEST(RiderShots, HeldFireShootsEveryHalfSecondUntilTheBarRunsDryThenWaitsForTheRefill) {
  RiderStage s;
  s.frames(10);
  s.hold("XboxX");
  int shots = 0;
  // 180 frames are 3 s. With the first shot at once and one each half second after, at 0, 0.5, 1,
  // 1.5, 2 and 2.5 s, that makes six.
  for (int f = 0; f < 6 * 30; ++f) {
    s.frames(1);
    shots = s.plays("hero_shoot");
  }
  EXPECT_EQ(shots, 6) << "a shot per half second; the sixth empties the bar";
  EXPECT_TRUE(s.control().cargaSpell);
}

// --- the shared cool-down --------------------------------------------------------------------

TEST(RiderCooldown, AShotBlocksDamageForHalfASecondButNotTheBlink) {
  RiderStage s;
  s.frames(10);
  s.hold("XboxX");
  s.frames(1);
  s.hold("XboxX", false);
  const float shot_at = s.now();
  SceneObject& rock = s.hazard("SoftDamage");
  s.step();
  // Proves the contact fell inside the window; without it the unchanged lives below would say
  // nothing about the cool-down.
  EXPECT_LT(s.now() - shot_at, 0.5f);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3) << "inside the shot's cool-down";
  EXPECT_EQ(s.plays("hero_damage"), 1) << "the reaction comes anyway";
  // The first hazard goes so that the next one is a fresh entry, and 30 frames are the 0.5 s the
  // cool-down needs.
  s.engine().remove(&rock);
  s.frames(30);
  s.hazard("SoftDamage");
  s.step();
  EXPECT_EQ(LifeSystem::lifeNumbers, 2);
}

TEST(RiderCooldown, DamageBlocksShootingForHalfASecond) {
  RiderStage s;
  s.frames(10);
  s.hazard("SoftDamage");
  s.step();
  ASSERT_EQ(LifeSystem::lifeNumbers, 2);
  const float hit_at = s.now();
  s.hold("XboxX");
  while (s.copies("MotoShot") == 0 && s.now() - hit_at < 1.0f) s.frames(1);
  // The hit came somewhere within the two frames of step and firing is decided once a frame, so
  // the result may be off by about 1/60 s. The loop gives up after 1 s, so a shot that does not
  // come fails here instead of hanging.
  EXPECT_NEAR(s.now() - hit_at, 0.5f, 1.0f / 60.0f + 1e-4f) << "the first shot once the damage cool-down is over";
}

TEST(RiderCooldown, AnEnemyTouchingItBlinksItTakesNoLifeAndStartsTheCooldown) {
  RiderStage s;
  s.frames(10);
  SceneObject& bat = s.engine().world().create("Bat");
  bat.set_tag("Enemy");
  bat.set_position(s.rider->position() + Vec3{0.0f, 0.3f, 0.0f});
  bat.add<Body>().set_type(BodyType::kinematic);
  bat.add<CircleCollider>(0.3f);
  s.step();
  EXPECT_EQ(s.plays("hero_damage"), 1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  // No life is lost, yet shootTime is running: the touch alone is enough to hold back the next
  // shot.
  EXPECT_FALSE(s.moto->shootTime.ready(s.now()));
  auto* blink = s.rider->get<SpriteRenderer>();
  bool blinked = false;
  // The alpha changes from frame to frame, so a single look could land on a fully visible one; ten
  // are sampled.
  for (int f = 0; f < 10; ++f) {
    s.frames(1);
    blinked = blinked || blink->color.a < 1.0f;
  }
  EXPECT_TRUE(blinked);
}

// --- hazards ---------------------------------------------------------------------------------

struct HazardCase {
  const char* name;
  const char* tag;
  int lives_after;  // from 3
  bool used_up;
  bool shakes;
};

class RiderHazard : public ::testing::TestWithParam<HazardCase> {};

TEST_P(RiderHazard, CostsItsLivesWithSoundAndBlink) {
  const HazardCase c = GetParam();
  RiderStage s;
  s.frames(10);
  const ObjectRef thing(&s.hazard(c.tag));
  s.step();
  EXPECT_EQ(LifeSystem::lifeNumbers, c.lives_after);
  EXPECT_EQ(s.plays("hero_damage"), c.lives_after < 3 ? 1 : 0) << "every hazard sounds, nothing else does";
  s.frames(1);
  EXPECT_EQ(!thing, c.used_up);
  // With the two frames of step and the one above, 15 frames or 0.25 s have passed since the
  // hazard was laid, so a quake that waits 0.2 s has begun.
  s.frames(12);  // 0.2 s after the hit
  EXPECT_EQ(s.camera().shake, c.shakes);
}

// Only the Trees row shakes the camera and only SoftDamage2 is used up. LetalDamage takes all
// three lives at once, and Untagged shows that a trigger with no hazard tag costs nothing.
INSTANTIATE_TEST_SUITE_P(Tags, RiderHazard,
                         ::testing::Values(HazardCase{"Tree", "Trees", 2, false, true},
                                           HazardCase{"SoftDamage", "SoftDamage", 2, false, false},
                                           HazardCase{"LetalDamage", "LetalDamage", 0, false, false},
                                           HazardCase{"SoftDamage2", "SoftDamage2", 2, true, false},
                                           HazardCase{"Untagged", "Untagged", 3, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RiderHazard, ATreeInsideTheCooldownStillSoundsBlinksAndShakesForASecondButTakesNoLife) {
  RiderStage s;
  s.frames(10);
  SceneObject& first = s.hazard("SoftDamage");
  s.step();
  ASSERT_EQ(LifeSystem::lifeNumbers, 2);
  s.engine().remove(&first);
  s.hazard("Trees");
  while (s.plays("hero_damage") < 2 && s.now() < 5.0f) s.frames(1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 2);
  const float hit_at = s.now();
  // Runs forward to the given time after the hit and reads the shake there. Time cannot go back,
  // so the calls must come in rising order. The quake spans 0.2 to 1.2 s, hence still true at 1.1
  // and false at 1.3.
  const auto shaking_at = [&](float after) {
    while (s.now() - hit_at < after) s.frames(1);
    return s.camera().shake;
  };
  EXPECT_FALSE(shaking_at(0.1f)) << "the quake waits 0.2 s";
  EXPECT_TRUE(shaking_at(0.3f));
  EXPECT_TRUE(shaking_at(1.1f));
  EXPECT_FALSE(shaking_at(1.3f)) << "and lasts a second";
}

TEST(RiderHazard, ABoulderInsideTheCooldownIsNotUsedUp) {
  RiderStage s;
  s.frames(10);
  s.hazard("SoftDamage");
  s.step();
  // Laid right after the first hit, well within the half second. In the table above the same tag
  // is used up, so being spent goes with taking a life.
  const ObjectRef boulder(&s.hazard("SoftDamage2", "Boulder"));
  s.step();
  EXPECT_TRUE(boulder);
  EXPECT_EQ(LifeSystem::lifeNumbers, 2);
}

// --- death -----------------------------------------------------------------------------------

struct FallCase {
  const char* name;
  float vy;
  bool dies;
};

class RiderFall : public ::testing::TestWithParam<FallCase> {};

// The floor is taken away so nothing stops the fall in the frame it is measured.
TEST_P(RiderFall, FasterThanTwentySevenDownIsDeathAtOnceAndOnlyOnce) {
  const FallCase c = GetParam();
  RiderStage s;
  s.frames(10);
  s.engine().remove(&s.object("Road"));
  s.frames(1);
  // Without gravity the speed stays as set; otherwise the frame would add to it and could carry
  // -26.9 past the limit.
  s.body().set_gravity_scale(0.0f);
  s.body().set_velocity({0.0f, c.vy});
  s.frames(1);
  EXPECT_EQ(LifeSystem::lifeNumbers, c.dies ? 0 : 3);
  // veces is the once-only latch: 1 while the death is still to come, 0 after it.
  EXPECT_EQ(s.moto->veces, c.dies ? 0.0f : 1.0f);
  // Comparing with the whole mask asks for every bit of freeze_position, not just one of them.
  EXPECT_EQ((s.body().constraints() & Body::freeze_position) == Body::freeze_position, c.dies);
  if (!c.dies) return;
  LifeSystem::lifeNumbers = 3;  // brought back without a continue: no second fall death
  // The death froze the position, so it must be released before the body can fall again. veces is
  // still 0, which keeps the lives at 3.
  s.body().set_constraints(Body::freeze_rotation);
  s.body().set_velocity({0.0f, c.vy});
  s.frames(1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RiderFall,
                         ::testing::Values(FallCase{"JustSlower", -26.9f, false}, FallCase{"Exactly27", -27.0f, false},
                                           FallCase{"JustFaster", -27.1f, true}, FallCase{"Plummeting", -80.0f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RiderDeath, TheRemainsArePlacedOnceWhereTheMotorcycleIsAndInputIsIgnored) {
  RiderStage s;
  s.frames(10);
  s.axis("XboxLeftStickHorizontal", 1.0f);
  s.frames(5);
  LifeSystem::lifeNumbers = 0;
  s.frames(1);
  ASSERT_TRUE(s.lives().Dead);
  ASSERT_EQ(s.copies("MotoBones"), 1) << "in the frame the death is seen";
  EXPECT_EQ(s.copy("MotoBones")->position().xy(), s.rider->position().xy());
  EXPECT_EQ(s.moto->veces, 0.0f);
  EXPECT_EQ(s.moto->Hair_states, 2);
  EXPECT_TRUE(s.rider->get<Animator>()->get_bool("Death"));
  // Fire and a reversed stick both arrive after the death. move keeps the 1.0 it had before, and x
  // may coast on but must not go left.
  s.hold("XboxX");
  const float at = s.rider->position().x;
  s.axis("XboxLeftStickHorizontal", -1.0f);
  s.frames(60);
  EXPECT_EQ(s.copies("MotoBones"), 1) << "once, however long the rider lies dead";
  EXPECT_EQ(s.copies("MotoShot"), 0);
  EXPECT_EQ(s.moto->move, 1.0f) << "input is ignored while dead";
  EXPECT_GE(s.rider->position().x, at);
}

TEST(RiderDeath, AFallLeavesNoRemains) {
  RiderStage s;
  s.frames(10);
  s.engine().remove(&s.object("Road"));
  s.frames(1);
  // This death comes from speed, where the test above sets the lives to 0; here no MotoBones may
  // appear, even after a second.
  s.body().set_velocity({0.0f, -40.0f});
  s.frames(60);
  EXPECT_TRUE(s.lives().Dead);
  EXPECT_EQ(s.copies("MotoBones"), 0);
}

// --- the rider's hair ------------------------------------------------------------------------

TEST(RiderHair, ShownOnlyForTheFemaleLookAndFollowingTheRiderEither) {
  for (const int look : {0, 1}) {
    SCOPED_TRACE(look);
    // A new stage per look, with the setting written before the rider's first frame, so the hair
    // meets it from the start.
    RiderStage s;
    s.settings().set_int("Gender_bool", look);
    s.frames(2);
    SceneObject* hair = s.rider->find_child("Hair");
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->get<SpriteRenderer>()->enabled(), look == 1);
    auto* anim = hair->get<Animator>();
    EXPECT_TRUE(anim->get_bool("life"));
    EXPECT_FALSE(anim->get_bool("Death"));
    LifeSystem::lifeNumbers = 0;
    s.frames(3);
    EXPECT_FALSE(anim->get_bool("life"));
    EXPECT_TRUE(anim->get_bool("Death"));
    EXPECT_EQ(hair->get<HairScript2>()->Hs1, 2);
  }
}

// --- enemies that take aim at the rider ------------------------------------------------------

TEST(RiderEnemies, ATurretTurnsToTheRiderAndFiresAtIt) {
  RiderStage s;
  SceneObject* turret =
      s.engine().instantiate(s.content().template_named("EnemyTurret"), s.rider->position() + Vec3{-3, 2, 0});
  ASSERT_NE(turret, nullptr);
  s.frames(70);  // the first shot comes a second after the rider is in range
  EXPECT_EQ(turret->get<ShootToPlayer>()->player.get(), s.rider);
  SceneObject* bullet = s.copy("EnemyBullet");
  ASSERT_NE(bullet, nullptr);
  // From the turret to the rider is about (3, -2) / 3.61 = (0.83, -0.55). The wide tolerance
  // leaves room for small movements of the rider between the aiming and this reading.
  const Vec2 way = (s.rider->position().xy() - turret->position().xy()).normalized();
  const Vec2 dir = bullet->get<TranslateBullet>()->m_direction;
  EXPECT_NEAR(dir.x, way.x, 0.05f);
  EXPECT_NEAR(dir.y, way.y, 0.05f);
}

}  // namespace
}  // namespace torvund::testing::hero
