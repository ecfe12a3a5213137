// Enemy shooting: the shooting sensor on a ground enemy, the straight bullet, the turret and
// the shot sound, with the game's templates on real Box2D.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "enemies/detect_enemy_shoot.hpp"
#include "enemies/shoot_to_player.hpp"
#include "enemies/translate_bullet.hpp"
#include "platform/render/camera.hpp"
#include "tests/enemies/enemy_fixture.hpp"
#include "tests/support/expect_near.hpp"

namespace torvund::testing::enemies {
namespace {

// The hero stand-in is found by the sensor on its first frame: made first, far away, and
// brought into place by the test.
constexpr Vec2 kFarAway{-60.0f, 0.6f};

// A shooting ground enemy walking toward -x on wide ground, and a wide hero far away.
class ShooterTest : public ::testing::Test {
 protected:
  ShooterTest() {
    stage.ground();
    hero_ = &stage.hero(kFarAway, {2.5f, 1.2f});
    // This runs three frames, so the sensor has already looked for the hero and set its probe when
    // the tests read it. The hero therefore has to be made on the line before.
    host_ = &started_enemy(stage, {0.0f, 0.45f}, "GroundEnemyShooter");
    sensor_ = host_->object().find_child("ShootSensor")->get<DetectEnemyShoot>();
  }
  EnemyMovement1& host() { return *host_; }
  DetectEnemyShoot& sensor() { return *sensor_; }
  // The middle of the stretch the sensor probed last.
  Vec2 probed() const { return sensor_->lineCastPos + sensor_->dir * (sensor_->myWidth * 0.5f); }
  // Something on the host's probe layers just ahead of its own probe point, which the host
  // does not bump into.
  void block_host_probe() {
    // The box is 0.2 wide and centred 0.25 ahead, so it covers 0.15 to 0.35 units past the host's
    // probe point.
    stage.block("Ahead", "Untagged", host_->lineCastPos + host_->direction * 0.25f, {0.2f, 0.4f}, true);
  }
  // The hero brought to where the near side of it lies in the probed stretch, so the sensor
  // keeps seeing it while the host walks on.
  SceneObject& hero_in_probe() {
    // Half the hero's width of 2.5 is 1.25, which puts its near side right at the start of the
    // probe and leaves the rest of its width for the host to walk along.
    hero_->set_position(Vec3(sensor_->lineCastPos + sensor_->dir * 1.25f));
    return *hero_;
  }
  bool attacking() const { return host_->enemy_Anim->get_bool("Attack"); }

  EnemyStage stage;
  // These three point to objects that belong to the stage and own nothing. One must not be used
  // once a test has removed its object.
  SceneObject* hero_ = nullptr;
  EnemyMovement1* host_ = nullptr;
  DetectEnemyShoot* sensor_ = nullptr;
};

TEST_F(ShooterTest, SensorTakesItsWidthMaskAndFacingFromTheHost) {
  EXPECT_FLOAT_EQ(sensor().myWidth, 0.5f);
  EXPECT_EQ(sensor().enemyMask, host().enemyMask);
  EXPECT_EQ(sensor().dir, (Vec2{-1.0f, 0.0f}));
  // The host faces -x, so ahead means a smaller x.
  EXPECT_LT(probed().x, host().object().position().x - 2.0f) << "probes ahead of the host";
}

TEST(ShooterProbe, GroundWallOrPoisonInTheProbeTurnsTheHostAnythingElseDoesNothing) {
  struct Case {
    const char* tag;
    bool turns;
  };
  for (const Case c : {Case{"Suelo", true}, Case{"Obstaculo", true}, Case{"Poison", true}, Case{"Untagged", false},
                       Case{"Enemy", false}, Case{"SoftDamage", false}}) {
    SCOPED_TRACE(c.tag);
    // Each case gets a new stage, so a host turned by one case can't affect the next.
    EnemyStage stage;
    stage.ground();
    EnemyMovement1& host = started_enemy(stage, {0.0f, 0.45f}, "GroundEnemyShooter");
    const auto& sensor = *host.object().find_child("ShootSensor")->get<DetectEnemyShoot>();
    // The middle of the probed stretch, which runs from lineCastPos for myWidth along dir.
    const Vec2 at = sensor.lineCastPos + sensor.dir * (sensor.myWidth * 0.5f);
    stage.block("Probed", c.tag, at, {0.3f, 0.6f});
    // Two frames at speed 3 carry the host about 0.1 units, while the block stands more than 2
    // units ahead. A turn therefore comes from the probe and not from bumping into it.
    stage.frames(2);
    EXPECT_EQ(host.direction, (c.turns ? Vec2{1.0f, 0.0f} : Vec2{-1.0f, 0.0f}));
    EXPECT_EQ(walking(host.object()), c.turns ? 1.0f : -1.0f);
    EXPECT_EQ(host.speed, 3.0f);
    // veces drops to 0 while a resume is pending and returns to 1 when the host walks again, so 1
    // here means none is under way.
    EXPECT_EQ(sensor.veces, 1) << "no resume started while the probe meets something";
  }
}

TEST(ShooterProbe, HostKeepsWalkingWhileItShootsAndStandsOnlyWithSomethingRightAhead) {
  struct Case {
    bool blocked;
    bool moves;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.blocked ? "something ahead of the host" : "clear ahead");
    EnemyStage stage;
    stage.ground();
    SceneObject& hero = stage.hero(kFarAway, {2.5f, 1.2f});
    EnemyMovement1& host = started_enemy(stage, {0.0f, 0.45f}, "GroundEnemyShooter");
    const auto& sensor = *host.object().find_child("ShootSensor")->get<DetectEnemyShoot>();
    // Moved only now, after the sensor has found the hero by name and taken its first probe.
    hero.set_position(Vec3(sensor.lineCastPos + sensor.dir * 1.25f));
    if (c.blocked) stage.block("Ahead", "Untagged", host.lineCastPos + host.direction * 0.25f, {0.2f, 0.4f}, true);
    stage.frames(1);
    EXPECT_EQ(stage.count("EnemyFireball(Clone)"), 1) << "fires at once";
    const float fired = stage.now();
    // Read in the frame of the shot, so now() is the time the cool-down is counted from.
    EXPECT_FLOAT_EQ(sensor.shootTime.until, fired + sensor.shotInterval);

    const float x = host.object().position().x;
    stage.frames(30);
    // speed is 0 in both cases, even for the host that keeps moving, so the distance covered has
    // to tell them apart.
    EXPECT_EQ(host.speed, 0.0f) << "the sensor still sees the hero";
    EXPECT_TRUE(host.enemy_Anim->get_bool("Attack"));
    const float moved = std::fabs(host.object().position().x - x);
    if (c.moves) {
      EXPECT_GT(moved, 0.5f);
    } else {
      EXPECT_LT(moved, 0.01f);
    }
  }
}

TEST_F(ShooterTest, TwoSecondsAfterTheHeroLeavesAStandingHostWalksAgain) {
  // Without this block the host would go on walking while it attacks, and there would be no
  // standing host to see start again.
  block_host_probe();
  SceneObject& hero = hero_in_probe();
  stage.frames(5);
  ASSERT_EQ(host().speed, 0.0f);
  stage.engine().remove(&hero);
  ASSERT_TRUE(stage.frames_until([&] { return sensor().veces == 0; }, 5));
  // 119 frames and the one after them make 120, which is 2 seconds at 60 frames a second. The pair
  // of checks pins the resume to that exact frame.
  stage.frames(119);
  EXPECT_EQ(host().speed, 0.0f);
  EXPECT_TRUE(attacking());
  stage.frames(1);
  EXPECT_EQ(host().speed, 3.0f);
  EXPECT_FALSE(attacking());
  EXPECT_EQ(sensor().veces, 1);
  const float x = host().object().position().x;
  stage.frames(10);
  // The host still faces -x, and 10 frames at speed 3 are about 0.5 units, so 0.3 leaves room for
  // the start.
  EXPECT_LT(host().object().position().x, x - 0.3f) << "walking again";
}

TEST(ShooterProbe, WithoutTheHeroByNameItStopsAndAttacksButNeverFires) {
  EnemyStage stage;
  stage.ground();
  // It has the hero's tag and layer but another name, so the probe sees it while the lookup by
  // name leaves Mage empty.
  SceneObject& stranger = stage.hero(kFarAway, {2.5f, 1.2f}, "Stranger");
  EnemyMovement1& host = started_enemy(stage, {0.0f, 0.45f}, "GroundEnemyShooter");
  const auto& sensor = *host.object().find_child("ShootSensor")->get<DetectEnemyShoot>();
  ASSERT_FALSE(sensor.Mage);
  stage.block("Ahead", "Untagged", host.lineCastPos + host.direction * 0.25f, {0.2f, 0.4f}, true);
  stranger.set_position(Vec3(sensor.lineCastPos + sensor.dir * 1.25f));
  stage.frames(60);
  EXPECT_EQ(host.speed, 0.0f);
  EXPECT_TRUE(host.enemy_Anim->get_bool("Attack"));
  // The cool-down was never started, which shows that no shot was made, beyond there being no
  // bullet left to count.
  EXPECT_EQ(sensor.shootTime.until, 0.0f);
  EXPECT_EQ(stage.count("EnemyFireball(Clone)"), 0);
}

// A straight bullet of the game's content flying toward +x at y 2.
class BulletTest : public ::testing::Test {
 protected:
  TranslateBullet& fire(Vec2 at = {0.0f, 2.0f}, Vec2 direction = {1.0f, 0.0f},
                        const std::string& prefab = "EnemyBullet") {
    auto& b = *stage.spawn(prefab, at).get<TranslateBullet>();
    // Set before the bullet's first frame, so it flies this way from the start.
    b.SetDirection(direction);
    return b;
  }
  EnemyStage stage;
};

TEST(BulletContacts, HeroWallAndGroundEndTheBulletOthersLetItFlyOn) {
  struct Case {
    const char* tag;
    bool removed;
    int lives_after;
  };
  for (const Case c : {Case{"Player", true, 1}, Case{"Obstaculo", true, 3}, Case{"Suelo", true, 3},
                       Case{"Enemy", false, 3}, Case{"Untagged", false, 3}}) {
    SCOPED_TRACE(c.tag);
    EnemyStage stage;
    // The life count is a static member of LifeSystem, so the test reads it from the class. The
    // stage still needs the component for a hit to have something to act on.
    stage.lives();
    stage.block("Target", c.tag, {0.6f, 2.0f}, {0.2f, 1.0f}, false,
                std::string(c.tag) == "Player" ? "Player" : "Default");
    SceneObject& o = stage.spawn("EnemyBullet", {0.0f, 2.0f});
    auto& bullet = *o.get<TranslateBullet>();
    bullet.SetDirection({1.0f, 0.0f});
    // Two lives a hit, so the hero goes from 3 to 1 and the loss can't be mistaken for a fixed one
    // of a single life.
    bullet.restLife = 2;
    // The reference turns false once the object is gone, so it can be tested after the bullet's
    // removal, when the plain reference could not.
    const ObjectRef ref = &o;
    // At 5 units a second, 20 frames cover about 1.67 units, past the target's far side at x 0.7.
    // That is also well under the bullet's one second of life, so only a contact can have removed
    // it.
    stage.frames(20);
    EXPECT_EQ(!ref, c.removed);
    EXPECT_EQ(LifeSystem::lifeNumbers, c.lives_after);
  }
}

TEST_F(BulletTest, TouchingTheHeroTwiceInOneStepHurtsOnce) {
  LifeSystem& lives = stage.lives();
  lives.shotInterval = 0.0f;  // the life system's own cool-down must not hide a second hit
  SceneObject& hero = stage.hero({0.6f, 2.0f}, {0.2f, 1.0f});
  // A second box over the first gives the bullet two contacts with the hero in the same step.
  hero.add<BoxCollider>(Vec2{0.2f, 1.0f});
  TranslateBullet& bullet = fire();
  // One hit leaves 3 - 1 = 2 lives, and a second one would leave 1.
  bullet.restLife = 1;
  const ObjectRef ref = &bullet.object();
  ASSERT_TRUE(stage.frames_until([&] { return !ref; }, 30));
  EXPECT_EQ(LifeSystem::lifeNumbers, 2);
  stage.frames(30);
  EXPECT_EQ(LifeSystem::lifeNumbers, 2);
}

TEST(BulletFlight, FlightAtFiveUnitsASecondWhateverTheTemplateSaysAndOneSecondAtMost) {
  ContentCopy copy("enemy_stage");
  // Built on EnemyBullet with only the speed changed to 9, so the check for kSpeed shows that the
  // template's value does not last.
  copy.write(
      "templates/FastBullet.json",
      R"({"name": "FastBullet", "template": "EnemyBullet", "components": [{"type": "TranslateBullet", "speed": 9}]})");
  struct Case {
    Vec2 direction;
    Vec2 after_half_second;
  };
  // Only the direction counts, not its length: {3, 4} becomes {0.6, 0.8}, and 5 units a second for
  // 0.5 s gives {1.5, 2.0}. A zero direction has nothing to scale, and that bullet stays where it
  // is.
  for (const Case c :
       {Case{{1, 0}, {2.5f, 0}}, Case{{0, 0}, {0, 0}}, Case{{3, 4}, {1.5f, 2.0f}}, Case{{0, -0.1f}, {0, -2.5f}}}) {
    SCOPED_TRACE(c.direction.x);
    EnemyStage stage(copy.root());
    SceneObject& o = stage.spawn("FastBullet", {0.0f, 0.0f});
    auto& bullet = *o.get<TranslateBullet>();
    EXPECT_EQ(bullet.speed, TranslateBullet::kSpeed);
    bullet.SetDirection(c.direction);
    const ObjectRef ref = &o;
    stage.frames(30);
    expect_near(o.position().xy(), c.after_half_second, 1e-3f);
    EXPECT_EQ(o.position().z, 0.0f);
    // The first frame is at 0 s, so the 60th is at 59/60 s and the 61st at exactly 1 s.
    stage.frames(30);
    EXPECT_TRUE(ref) << "still there in its 60th frame";
    stage.frames(1);
    EXPECT_FALSE(ref) << "gone one second after its first frame";
  }
}

TEST_F(BulletTest, LeavingTheCameraViewEndsTheBulletAtOnce) {
  SceneObject& cam = stage.make("Main Camera");
  cam.set_position({0.0f, 2.0f, -10.0f});
  cam.add<Camera>().orthographic_size = 1.0f;
  // It moves 5/60 of a unit a frame, so it is at about 1.75 after 3 frames and 2.33 after 10. Ten
  // frames are far short of its one second of life, so the view must be what ends it.
  const ObjectRef leaving = &fire({1.5f, 2.0f}).object();
  // With no direction it stays in the middle of the view, which shows that the camera alone does
  // not remove bullets.
  const ObjectRef staying = &fire({0.0f, 2.0f}, {0.0f, 0.0f}).object();
  stage.frames(3);
  ASSERT_TRUE(leaving);
  stage.frames(7);
  EXPECT_FALSE(leaving);
  EXPECT_TRUE(staying);
}

// A turret at the origin of a stage without ground; the hero stand-in is placed first, since
// the turret looks for it when created.
class TurretTest : public ::testing::Test {
 protected:
  ShootToPlayer& turret(Vec2 hero_at) {
    stage.hero(hero_at);
    return *stage.spawn("EnemyTurret", {0.0f, 0.0f}).get<ShootToPlayer>();
  }
  EnemyStage stage;
};

TEST(TurretRange, FiresOneSecondAfterTheHeroComesWithinFiveUnitsInclusive) {
  struct Case {
    Vec2 hero;
    bool fires;
  };
  // {3, 4} is exactly 5 units away and still counts, while {3, 4.01} is about 5.008 away and does
  // not.
  for (const Case c :
       {Case{{3.0f, 4.0f}, true}, Case{{-5.0f, 0.0f}, true}, Case{{3.0f, 4.01f}, false}, Case{{0.5f, 0.0f}, true}}) {
    SCOPED_TRACE(c.hero.x);
    EnemyStage stage;
    stage.hero(c.hero, {0.2f, 0.2f});
    ShootToPlayer& t = *stage.spawn("EnemyTurret", {0.0f, 0.0f}).get<ShootToPlayer>();
    // The 60th frame is at 59/60 s, one frame short of the second the turret waits.
    stage.frames(60);
    EXPECT_EQ(stage.count("EnemyBullet(Clone)"), 0) << "not before a second";
    stage.frames(1);
    EXPECT_EQ(stage.count("EnemyBullet(Clone)"), c.fires ? 1 : 0);
    EXPECT_FLOAT_EQ(t.distPlayer, c.hero.length());
    if (c.fires) {
      SceneObject& b = *stage.engine().find("EnemyBullet(Clone)");
      // The turret is at the origin, so the hero's position is also the way to it: {3, 4} gives
      // {0.6, 0.8}.
      expect_near(b.get<TranslateBullet>()->m_direction, c.hero.normalized());
      EXPECT_EQ(stage.plays("EnemyTurret(Clone)", "enemy_shot"), 1);
      EXPECT_FLOAT_EQ(t.shootTime.until, stage.now() + t.shotInterval);
    }
  }
}

TEST_F(TurretTest, KeepsFiringEveryIntervalAndRunsAskedForInRangeStillFireAfterTheHeroLeaves) {
  ShootToPlayer& t = turret({2.0f, 0.0f});
  t.shotInterval = 0.5f;
  stage.frames(61);
  ASSERT_EQ(stage.plays("EnemyTurret(Clone)", "enemy_shot"), 1);
  stage.frames(60);
  EXPECT_EQ(stage.plays("EnemyTurret(Clone)", "enemy_shot"), 3) << "at 1 s, 1.5 s and 2 s";
  // This happens at 2 s. Runs asked for up to then come due until 3 s, and the 0.5 s interval lets
  // two of them fire, at 2.5 s and 3 s.
  stage.engine().find("Torvund_player")->set_position({20.0f, 0.0f, 0.0f});
  stage.frames(60);
  EXPECT_EQ(stage.plays("EnemyTurret(Clone)", "enemy_shot"), 5) << "runs asked for in the last second";
  stage.frames(60);
  EXPECT_EQ(stage.plays("EnemyTurret(Clone)", "enemy_shot"), 5);
}

TEST(TurretFacing, TurnsTowardTheHeroByItsXScale) {
  struct Case {
    float hero_x;
    float scale_x;
    bool facing_right;
  };
  // m_FacingRight is true while the hero is on the -x side and goes with a positive x scale. A
  // hero straight above, at x 0, causes no turn.
  for (const Case c : {Case{3.0f, -1.0f, false}, Case{-3.0f, 1.0f, true}, Case{0.0f, 1.0f, true}}) {
    SCOPED_TRACE(c.hero_x);
    EnemyStage stage;
    // At y 8 the hero is out of the turret's range of 5, so no shot is fired while it turns.
    SceneObject& hero = stage.hero({c.hero_x, 8.0f});
    ShootToPlayer& t = *stage.spawn("EnemyTurret", {0.0f, 0.0f}).get<ShootToPlayer>();
    stage.frames(2);
    EXPECT_EQ(t.object().local_scale().x, c.scale_x);
    EXPECT_EQ(t.m_FacingRight, c.facing_right);
    // Back across: it turns again, and stays turned while the hero stays on that side.
    hero.set_position({-c.hero_x - 1.0f, 8.0f, 0.0f});
    stage.frames(2);
    EXPECT_EQ(t.object().local_scale().x > 0.0f, t.m_FacingRight);
    // The hero's new x is -4, 2 or -1 for the three cases. The extra -1 moves the hero off the
    // centre line in the last one.
    EXPECT_EQ(t.m_FacingRight, -c.hero_x - 1.0f < 0.0f);
  }
}

TEST_F(TurretTest, QuickMagicHitsAreTakenOnceAndOnlyHoldBackTheNextShot) {
  ShootToPlayer& t = turret({3.0f, 0.0f});
  // Stops at 35/60 s, so the hits land before the first shot is due at 1 s and can hold it back.
  stage.frames(36);
  const ObjectRef first = &stage.touch("Power", {0.0f, 0.0f}, true, {0.3f, 0.3f}, true);
  stage.frames(6);
  const ObjectRef second = &stage.touch("Power2", {0.0f, 0.0f}, true, {0.3f, 0.3f}, true);
  stage.frames(6);
  const ObjectRef third = &stage.touch("Power3", {0.0f, 0.0f}, true, {0.3f, 0.3f}, true);
  stage.frames(6);
  EXPECT_FALSE(first);
  // Each later hit comes 6 frames, or 0.1 s, after the one before. A hit that isn't taken leaves
  // its object in place, so the two remaining objects show that they were ignored.
  EXPECT_TRUE(second);
  EXPECT_TRUE(third);
  EXPECT_EQ(stage.plays("EnemyTurret(Clone)", "enemy_hit"), 1);
  const float held_until = t.shootTime.until;
  EXPECT_GT(held_until, 1.0f) << "the first shot is held past one second";

  ASSERT_TRUE(stage.frames_until([&] { return stage.count("EnemyBullet(Clone)") > 0; }, 120));
  EXPECT_GE(stage.now(), held_until);
  // The shot must come in the first frame at or after held_until; the extra half frame allows for
  // rounding.
  EXPECT_LT(stage.now(), held_until + 1.5f / 60.0f);

  // Out of range it stops firing; a new hit is then taken again, and the turret stays.
  stage.engine().find("Torvund_player")->set_position({30.0f, 0.0f, 0.0f});
  // Two seconds let the runs already asked for play out and the hold from the first hit pass.
  stage.frames(120);
  const ObjectRef fourth = &stage.touch("Power", {0.0f, 0.0f}, true, {0.3f, 0.3f}, true);
  stage.frames(3);
  EXPECT_FALSE(fourth);
  EXPECT_EQ(stage.plays("EnemyTurret(Clone)", "enemy_hit"), 2);
  EXPECT_EQ(stage.count("EnemyTurret(Clone)"), 1);
}

TEST(SoundInShootTest, PlaysItsSoundOnceOnItsFirstFrame) {
  EnemyStage stage;
  stage.spawn("EnemyExplosion", {0.0f, 0.0f});
  // Ten frames leave time for a second play to show up, so one event means the sound is not
  // started again each frame.
  stage.frames(10);
  const auto events = stage.audio().events_of("EnemyExplosion(Clone)");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].clip, "enemy_explosion");
  EXPECT_FALSE(events[0].loop);
}

}  // namespace
}  // namespace torvund::testing::enemies
