// The second boss: waiting for the lock, its seeded attacks, its hits and water, its one death.

#include "bosses/boss2.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/parpadeo_color.hpp"
#include "platform/animation/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/bosses/boss_arena.hpp"

namespace torvund::testing {
namespace {

// Runs the second boss in a small arena and checks it frame by frame, from waiting through
// fighting to dying. Each test builds a fresh arena whose constructor assembles the boss and steps
// one frame; locking the camera then starts the fight, and further frames let attacks, physics and
// sounds happen. Results are read from the boss's public fields, the animator's parameters, the
// score and the number of named copies in the scene. The seed fixes the random draws, so a fight
// can be run again and compared. Time is counted in frames, sixty to the second.
constexpr const char* kPanel = "PantallaVictoria 1(Clone)";
constexpr Vec3 kAt{6.0f, -2.0f, 0.0f};
// Local to the boss: with the boss at (6, -2) and unflipped, the hand is at (4.5, 0.5) in the
// world.
constexpr Vec3 kHand{-1.5f, 2.5f, 0.0f};

// The base arena comes first, so the camera, score, canvas and hero exist before the boss is made.
// The boss component goes on last and its fields are filled before the closing frame, so no frame
// runs with the boss half set up.
struct Abbess : BossArena {
  Boss2* boss = nullptr;
  Animator* anim = nullptr;
  explicit Abbess(std::uint64_t seed = 1, int life = 16) : BossArena(seed) {
    SceneObject& o = s.make("Boss2");
    o.set_tag("Boss");
    o.set_position(kAt);
    s.make("HatHand", &o).set_local_position(kHand);
    o.add<Body>().set_gravity_scale(0.0f);
    o.get<Body>()->set_constraints(Body::freeze_all);
    o.add<BoxCollider>(Vec2{1.5f, 2.6f}, true, Vec2{0.0f, 1.2f});  // a ghost: shots and water only
    o.add<SpriteRenderer>();
    o.add<ParpadeoColor>();
    o.add<AudioSource>();
    anim = &o.add<Animator>();
    anim->set_controller("Boss2");
    boss = &o.add<Boss2>();
    boss->Life = life;
    boss->points = 50;
    boss->Hat_bullet = template_of("Hat");
    boss->wave_bullet = template_of("Wave");
    boss->splash = template_of("Splash");
    boss->explodePref = template_of("Boom");
    boss->ScreenVictory = s.prefab("PantallaVictoria 1");
    boss->s_Damage = SoundClip("boss_hit");
    boss->s_Muerto = SoundClip("boss_death");
    s.frames(1);
  }
  Vec3 at() const { return boss->object().position(); }
};

TEST(Boss2Test, StandsStillTurnedTowardTheHeroUntilTheCameraLocks) {
  Abbess a;
  a.s.frames(20 * 60);
  EXPECT_FALSE(a.boss->activo);
  EXPECT_FALSE(a.anim->get_bool("activo"));
  EXPECT_EQ(a.boss->Attacks, 0);
  EXPECT_EQ(a.s.count("Hat(Clone)") + a.s.count("Wave(Clone)"), 0);
  EXPECT_TRUE(a.boss->m_FacingRight) << "the hero on its left: the art's own facing";

  // The hero goes from x = -4 to x = 9, past the boss at x = 6, so the boss has to flip even
  // though it is still waiting.
  a.hero->set_position({9.0f, -2.0f, 0.0f});
  a.s.frames(1);
  EXPECT_FALSE(a.boss->m_FacingRight) << "it turns while waiting";
  EXPECT_LT(a.boss->object().local_scale().x, 0.0f);

  a.lock();
  a.s.frames(1);
  EXPECT_TRUE(a.boss->activo);
  EXPECT_TRUE(a.anim->get_bool("activo"));
  EXPECT_NEAR(a.boss->RutinaTime.until, a.s.now() + 0.5f, 1e-4f) << "the first draw comes in the lock's frame";
}

// Per frame of a seeded fight: the draw, and every hat and wave as it appears.
struct Fight {
  std::vector<int> draws;         // Attacks after each draw
  std::vector<float> draw_times;  // when each draw came
  std::vector<float> hat_times, wave_times;
};

// Plays one seeded fight and records when things happen. A draw is noticed by a change of
// RutinaTime.until, not of Attacks, since two draws in a row may pick the same attack. The copy
// counts are taken before the frame and compared after it, which dates a launch to its own frame.
Fight fight(std::uint64_t seed, int frames) {
  Abbess a(seed);
  a.lock();
  Fight f;
  // Differs from the deadline set by the first draw, so the draw in the lock's frame is recorded
  // too.
  float last_draw = -1.0f;
  std::set<const SceneObject*> seen;
  for (int i = 0; i < frames; ++i) {
    const int hats = a.s.count("Hat(Clone)");
    const int waves = a.s.count("Wave(Clone)");
    a.s.frames(1);
    const float now = a.s.now();
    if (a.boss->RutinaTime.until != last_draw) {
      last_draw = a.boss->RutinaTime.until;
      f.draws.push_back(a.boss->Attacks);
      f.draw_times.push_back(now);
    }
    for (const auto& o : a.s.engine().world().objects()) {
      // The insertion succeeds the first time an object is met, so the checks below run in the
      // frame a copy appears, while it is still at its starting point.
      if (o->removed() || !seen.insert(o.get()).second) continue;
      if (o->name() == "Hat(Clone)") {
        const Vec3 hand = a.boss->ShooterPoint->position();
        EXPECT_NEAR(o->position().x, hand.x, 1e-4f);
        EXPECT_NEAR(o->position().y, hand.y, 1e-4f);
        EXPECT_EQ(o->position().z, 0.0f);
        EXPECT_EQ(a.boss->Attacks, 2) << "hats only in attack 2";
      }
      if (o->name() == "Wave(Clone)") {
        EXPECT_NEAR(o->position().x, a.at().x, 1e-4f) << "waves leave the boss's own place";
        EXPECT_EQ(a.boss->Attacks, 3);
      }
    }
    if (a.s.count("Hat(Clone)") > hats) f.hat_times.push_back(now);
    if (a.s.count("Wave(Clone)") > waves) f.wave_times.push_back(now);
  }
  return f;
}

// The first draw comes in frame 1 and the others 30 frames apart, which puts the sixtieth at 1 +
// 59 x 30 = 1771, inside the 1800 frames played.
TEST(Boss2Test, DrawsAnAttackEveryHalfSecondAndFiresEachAtMostOncePerInterval) {
  const Fight f = fight(7, 30 * 60);
  ASSERT_EQ(f.draws.size(), 60u) << "thirty seconds of fight: sixty draws";
  for (std::size_t i = 1; i < f.draw_times.size(); ++i) {
    EXPECT_NEAR(f.draw_times[i] - f.draw_times[i - 1], 0.5f, 1.0f / 60.0f + 1e-4f);
  }
  EXPECT_EQ(std::set<int>(f.draws.begin(), f.draws.end()), (std::set<int>{0, 1, 2, 3})) << "four attacks, 0..3";
  // Without these two guards the spacing loop would pass on empty lists.
  ASSERT_FALSE(f.hat_times.empty());
  ASSERT_FALSE(f.wave_times.empty());
  for (const auto* times : {&f.hat_times, &f.wave_times}) {
    for (std::size_t i = 1; i < times->size(); ++i) EXPECT_GE((*times)[i] - (*times)[i - 1], 0.5f - 1e-4f);
  }
  // Attack 1 fires nothing: as many hats as attack-2 draws, as many waves as attack-3 draws
  // (each draw lasts one interval, and the cool-downs run the same interval).
  EXPECT_EQ(f.hat_times.size(), static_cast<std::size_t>(std::count(f.draws.begin(), f.draws.end(), 2)));
  EXPECT_EQ(f.wave_times.size(), static_cast<std::size_t>(std::count(f.draws.begin(), f.draws.end(), 3)));

  const Fight again = fight(7, 30 * 60);
  EXPECT_EQ(again.draws, f.draws) << "the same seed, the same fight";
  EXPECT_EQ(again.hat_times, f.hat_times);
}

// The variable last holds the latest attack other than 0, which gives the parameters expected
// during a rest. Rests before the first real attack are skipped, as there is no earlier selection
// to compare with.
TEST(Boss2Test, TheSelectionParametersFollowTheAttackAndRestKeepsThem) {
  Abbess a;
  a.lock();
  // Shows that the rest branch really ran; a fight without a rest after an attack would otherwise
  // pass with that rule unchecked.
  bool seen_rest_after_attack = false;
  int last = 0;
  for (int i = 0; i < 20 * 60; ++i) {
    a.s.frames(1);
    const int attack = a.boss->Attacks;
    if (attack != 0) {
      EXPECT_EQ(a.anim->get_bool("sel1"), attack == 1);
      EXPECT_EQ(a.anim->get_bool("sel2"), attack == 2);
      EXPECT_EQ(a.anim->get_bool("sel3"), attack == 3);
      last = attack;
    } else if (last != 0) {
      seen_rest_after_attack = true;
      EXPECT_EQ(a.anim->get_bool("sel1"), last == 1) << "attack 0 leaves the parameters as they were";
      EXPECT_EQ(a.anim->get_bool("sel2"), last == 2);
      EXPECT_EQ(a.anim->get_bool("sel3"), last == 3);
    }
  }
  EXPECT_TRUE(seen_rest_after_attack);
}

struct ShotCase {
  const char* tag;
  int lost;
};
// The tag becomes part of the test's name, so it must be unique in the list and made of characters
// GoogleTest accepts in names.
std::string shot_name(const ::testing::TestParamInfo<ShotCase>& info) { return info.param.tag; }

class Boss2Hits : public ::testing::TestWithParam<ShotCase> {};

// The boss's box is centred 1.2 above its position, so a shot placed 1.5 above lands inside. The
// name is copied first because the shot should be gone after the three frames. Points are paid per
// counted hit, not per hit point: 50 for Power and 50 for Power4.
TEST_P(Boss2Hits, EachMagicShotTakesItsHitPointsPaysAndIsUsedUp) {
  Abbess a;
  SceneObject& shot = a.shot(GetParam().tag, a.at() + Vec3{0.0f, 1.5f, 0.0f});
  const std::string name = shot.name();
  a.s.frames(3);
  EXPECT_EQ(a.boss->Life, 16 - GetParam().lost);
  EXPECT_EQ(a.score(), 50);
  EXPECT_EQ(a.s.count(name), 0) << "the shot is used up";
  EXPECT_EQ(a.s.plays("Boss2", "boss_hit"), 1);
}

INSTANTIATE_TEST_SUITE_P(MagicShots, Boss2Hits,
                         ::testing::Values(ShotCase{"Power", 1}, ShotCase{"Power2", 2}, ShotCase{"Power3", 3},
                                           ShotCase{"Power4", 5}),
                         shot_name);

// The pool touches the boss first and the shot follows three frames, or 0.05 s, later. Both use
// trigger colliders, but the shot has to find the protection already open, so the order of the two
// steps matters.
TEST(Boss2Test, WaterSplashesAndOpensTheProtectionSoAMagicHitJustAfterDoesNotCount) {
  Abbess a;
  SceneObject& pool = a.s.make("Pool");
  pool.set_tag("Agua");
  pool.set_position(a.at() + Vec3{0.0f, 0.5f, 0.0f});
  pool.add<BoxCollider>(Vec2{3.0f, 1.0f}, true);
  a.s.frames(3);
  EXPECT_EQ(a.s.count("Splash(Clone)"), 1);
  EXPECT_EQ(a.boss->Life, 16) << "water costs nothing";
  SceneObject& shot = a.shot("Power", a.at() + Vec3{0.0f, 1.5f, 0.0f});
  const std::string name = shot.name();
  a.s.frames(3);
  EXPECT_EQ(a.boss->Life, 16) << "inside the protection the splash opened";
  EXPECT_EQ(a.s.count(name), 1) << "an uncounted shot stays";
  EXPECT_EQ(a.score(), 0);
}

TEST(Boss2Test, SeveralHitsInOneStepKillItOnceAndOpenOnePanelTwoPointTwoSecondsLater) {
  // A life of 2 equals the cost of the weakest of the three shots, so whichever one is counted is
  // enough to kill.
  Abbess a(1, 2);
  a.lock();
  a.s.frames(1);
  a.shot("Power4", a.at() + Vec3{0.0f, 1.5f, 0.0f});
  a.shot("Power3", a.at() + Vec3{0.2f, 1.5f, 0.0f});
  a.shot("Power2", a.at() + Vec3{-0.2f, 1.5f, 0.0f});
  // Stops on the frame in which life runs out, so the time read below is that of the blow itself.
  const int killed = a.s.frames_until([&] { return a.boss->Life <= 0; }, 10);
  ASSERT_GT(killed, 0);
  EXPECT_EQ(a.s.count("Power4Shot") + a.s.count("Power3Shot") + a.s.count("Power2Shot"), 2)
      << "one counted blow; the others fall in its protection and stay";
  const float blow = a.s.now();
  const int panel = a.frames_until_copy(kPanel, 4 * 60);
  ASSERT_GT(panel, 0);
  // 2.2 s is 132 frames; the slack of one and a half frames absorbs the rounding to whole frames.
  EXPECT_NEAR(a.s.now() - blow, 2.2f, 1.5f / 60.0f);
  EXPECT_EQ(a.s.find(kPanel)->parent(), a.canvas);
  EXPECT_EQ(a.s.count("Boss2"), 0) << "the boss is gone with the panel";
  EXPECT_EQ(a.s.count("Boom(Clone)"), 1);
  // Five more seconds give a second death time to show itself as another panel, another sound or
  // another 50 points.
  a.s.frames(5 * 60);
  EXPECT_EQ(a.s.count(kPanel), 1);
  EXPECT_EQ(a.s.plays("Boss2", "boss_death"), 1);
  EXPECT_EQ(a.s.plays("ControlMusic", "theme_victory"), 1);
  EXPECT_EQ(a.score(), 100) << "the blow and the death";
}

// A life of 1 makes a plain Power shot fatal. By the last check 3 + 13 + 60 = 76 frames have
// passed, about 1.27 s. The boss leaves the scene at 2.2 s, so its sprite can still be read.
TEST(Boss2Test, DyingGoesDarkAndStopsAttacking) {
  Abbess a(3, 1);
  a.lock();
  a.s.frames(1);
  a.shot("Power", a.at() + Vec3{0.0f, 1.5f, 0.0f});
  a.s.frames(3);
  ASSERT_FALSE(a.boss->live);
  a.s.frames(13);  // past the death sound
  EXPECT_EQ(a.boss->Attacks, 0);
  EXPECT_EQ(a.s.plays("Boss2", "boss_death"), 1);
  // Bullets from before the death may still be in the scene, so the later count is compared with
  // this one and not with zero.
  const int hats = a.s.count("Hat(Clone)") + a.s.count("Wave(Clone)");
  a.s.frames(60);
  EXPECT_EQ(a.boss->Attacks, 0) << "no draw while dying";
  EXPECT_EQ(a.s.count("Hat(Clone)") + a.s.count("Wave(Clone)"), hats);
  const Color c = a.boss->object().get<SpriteRenderer>()->color;
  EXPECT_EQ(c.a, 0.0f) << "invisible before the explosion";
}

}  // namespace
}  // namespace torvund::testing
