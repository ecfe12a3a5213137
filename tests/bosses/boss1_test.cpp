// The first boss in its own arena (the game's scene "boss1_arena"): no attack before the camera
// locks, the seeded choice of attacks and what each does, hits by shot kind and the protection,
// the death once with one victory panel, the music it touches, its life bar, and a game over in
// the fight.

#include "bosses/boss1.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bosses/zavorad_life_bar.hpp"
#include "enemies/translate_bullet.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/control_ost.hpp"
#include "game_state/life_system.hpp"
#include "hero/platformer_character_2d.hpp"
#include "level/clamp_camera.hpp"
#include "platform/physics/body.hpp"
#include "platform/ui/image.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {
namespace {

constexpr const char* kVictoryPanel = "PantallaVictoria 1(Clone)";
constexpr const char* kOrb = "Boss1Orb(Clone)";
constexpr const char* kFace = "Boss1Face(Clone)";
// On the arena floor, left of the boss, out of the way of its first jumps.
constexpr Vec3 kHeroSpot{-8.2f, -4.3f, 0.0f};

StageOptions seeded(std::uint64_t seed) {
  StageOptions o;
  o.seed = seed;
  return o;
}

// The arena as the game loads it, the hero brought down to the floor, the camera not locked.
class Arena {
 public:
  explicit Arena(std::uint64_t seed = 1) : stage(TORVUND_CONTENT_DIR, seeded(seed)) {
    stage.load("boss1_arena");
    stage.frames(1);
    put_hero(kHeroSpot);
    stage.frames(5);
  }
  // Looks the boss up by name at each call. The death removes the object when the panel arrives,
  // so tests call this before that point and use the stage's counts afterwards.
  Boss1& boss() const { return stage.on<Boss1>("Boss1"); }
  ClampCamera& camera() const { return stage.on<ClampCamera>("Main Camera"); }
  ControlOST& music() const { return stage.on<ControlOST>("ControlMusic"); }
  SceneObject& hero() const { return stage.object("Torvund_player"); }
  std::string theme() const { return music().OST->clip.name(); }
  void put_hero(Vec3 at) {
    hero().set_position(at);
    hero().get<Body>()->set_velocity({0.0f, 0.0f});
  }
  void lock() { camera().SwitchCamBoss(); }
  // No further draws: the attack set here runs until the test changes it.
  void hold_attack(int attack) {
    // `until` is the game time at which the next draw falls due, and no test comes near 1e9 s.
    // Called right after lock(), with no frame between, this also keeps the first random draw from
    // happening.
    boss().RutinaTime.until = 1e9f;
    boss().Attacks = attack;
  }
  // A hero's shot of `kind` ("PowerR1".."PowerR4") entering the boss in the next step.
  SceneObject& shoot(const char* kind) { return stage.place(kind, stage.object("Boss1").position()); }
  int boss_plays(const char* clip) const { return stage.plays("Boss1", clip); }

  Stage stage;
};

TEST(Boss1Waiting, NoAttackWhileTheCameraFollowsTheHeroOnlyTurning) {
  Arena a;
  a.put_hero({7.0f, -4.3f, 0.0f});  // right of the boss
  a.stage.frames(600);
  EXPECT_TRUE(a.camera().CamHero);
  EXPECT_EQ(a.boss().Attacks, 0);
  EXPECT_EQ(a.boss().RutinaTime.until, 0.0f) << "never drawn";
  EXPECT_EQ(a.stage.count(kOrb) + a.stage.count(kFace), 0);
  EXPECT_EQ(a.boss_plays("boss1_shot") + a.boss_plays("boss1_jump") + a.boss_plays("boss1_quake"), 0);
  EXPECT_FALSE(a.boss().m_FacingRight) << "turned toward the hero on its right";
  EXPECT_LT(a.stage.object("Boss1").local_scale().x, 0.0f);
}

// The attacks drawn at each choice after the lock, for `draws` choices, with the frame of each.
struct Draws {
  std::vector<int> attacks;
  std::vector<float> times;
};
Draws draws_after_lock(Arena& a, int draws) {
  a.lock();
  Draws out;
  float last = a.boss().RutinaTime.until;
  while (static_cast<int>(out.attacks.size()) < draws) {
    a.stage.frames(1);
    a.put_hero(kHeroSpot);  // kept where it is, so lives and checkpoints stay out of it
    // A draw is noticed by its new deadline, not by the attack, because the same attack can be
    // drawn twice running and would leave `Attacks` unchanged.
    if (a.boss().RutinaTime.until != last) {
      last = a.boss().RutinaTime.until;
      out.attacks.push_back(a.boss().Attacks);
      out.times.push_back(a.stage.now());
    }
  }
  return out;
}

TEST(Boss1Choice, TwiceASecondFromTheLockAmongFourEquallyLikelyValuesAndTheSameForTheSameSeed) {
  Arena a(7);
  const float locked_at = a.stage.now();
  const Draws d = draws_after_lock(a, 40);
  EXPECT_NEAR(d.times.front(), locked_at + 1.0f / 60.0f, 1e-4f) << "the first draw in the first frame after";
  for (std::size_t i = 1; i < d.times.size(); ++i) {
    // A draw waits for the first frame at or past its deadline, so a 30-frame gap can stretch to
    // 31; the tolerance is that one frame plus rounding.
    EXPECT_NEAR(d.times[i] - d.times[i - 1], 0.5f, 1.0f / 60.0f + 1e-4f) << "draw " << i;
  }
  std::vector<int> seen(4, 0);
  for (int v : d.attacks) {
    // These stop the test before a bad value is used as an index into `seen`.
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 3);
    ++seen[static_cast<std::size_t>(v)];
  }
  // With equal chances, a given value stays out of 40 draws with probability 0.75^40, about 1 in
  // 100000, and the fixed seed makes the outcome repeat from run to run.
  for (int v = 0; v < 4; ++v) EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << "attack " << v << " drawn";

  Arena same(7);
  EXPECT_EQ(draws_after_lock(same, 40).attacks, d.attacks);
  Arena other(8);
  EXPECT_NE(draws_after_lock(other, 40).attacks, d.attacks);
}

TEST(Boss1Attacks, TheAimedShotFliesAtTheHeroTwiceASecond) {
  Arena a;
  a.lock();
  a.hold_attack(Boss1::kAimedShot);
  SceneObject* seen_last = nullptr;
  int shots = 0;
  for (int f = 0; f < 120; ++f) {
    a.put_hero(kHeroSpot);
    a.stage.frames(1);
    for (const auto& o : a.stage.engine().world().objects()) {
      if (o->removed() || o->name() != kOrb || o.get() == seen_last) continue;
      const TranslateBullet& bullet = *o->get<TranslateBullet>();
      // An orb counts in the frame where it has a direction and still stands exactly on
      // ShooterPoint. Remembering the last one counted keeps it from counting again if it has not
      // moved by the next frame.
      if (bullet.m_direction == Vec2{} || o->position() != a.stage.object("ShooterPoint").position()) continue;
      seen_last = o.get();
      ++shots;
      const Vec2 toward = (a.hero().position().xy() - o->position().xy()).normalized();
      EXPECT_NEAR(bullet.m_direction.x, toward.x, 1e-4f);
      EXPECT_NEAR(bullet.m_direction.y, toward.y, 1e-4f);
    }
  }
  // 120 frames are 2 s; a fifth shot would fall due at 2 s, just after the loop.
  EXPECT_EQ(a.boss_plays("boss1_shot"), 4) << "at 0, 0.5, 1 and 1.5 s";
  EXPECT_EQ(shots, 4);
  EXPECT_FALSE(a.camera().shake);
  EXPECT_TRUE(a.boss().Boss_Anim->get_bool("Shoot"));
}

TEST(Boss1Attacks, TheJumpTeleportsIntoTheArenaAtMostTwiceASecond) {
  Arena a;
  a.lock();
  a.hold_attack(Boss1::kJump);
  SceneObject& boss = a.stage.object("Boss1");
  int jumps = 0;
  int rings = 0;
  for (int f = 0; f < 120; ++f) {
    a.put_hero(kHeroSpot);
    const Vec3 before = boss.position();
    a.stage.frames(1);
    const Vec3 after = boss.position();
    // A jump is told from ordinary motion by the change within one frame: falling lowers y and
    // passes neither test, while the rise of about 2 still catches a jump that lands close to the
    // old x.
    if (std::abs(after.x - before.x) > 0.05f || after.y - before.y > 1.0f) {
      ++jumps;
      EXPECT_GE(after.x, -5.0f);
      EXPECT_LE(after.x, 2.0f);
      EXPECT_NEAR(after.y - before.y, 2.0f, 0.1f) << "two units up, from where it stood";
      // Adds 1 when at least one ring exists, so this counts jumps with a ring, not rings.
      rings += a.stage.count("Boss1Blink(Clone)") > 0;
    }
  }
  EXPECT_EQ(jumps, 4);
  EXPECT_EQ(a.boss_plays("boss1_jump"), 4);
  EXPECT_EQ(rings, 4) << "a ring where it appears";
  EXPECT_LT(boss.position().y, -3.0f) << "back down on the floor";
}

TEST(Boss1Attacks, TheRainDropsFacesOverTheArenaAndShakesUntilAnotherAttack) {
  Arena a;
  a.lock();
  a.hold_attack(Boss1::kRain);
  int faces = 0;
  std::vector<const SceneObject*> known;
  for (int f = 0; f < 60; ++f) {
    a.put_hero(kHeroSpot);
    a.stage.frames(1);
    for (const auto& o : a.stage.engine().world().objects()) {
      // Several faces can be in the scene together, so all those seen are kept, and each is
      // measured in the first frame it shows up, before it has fallen far from y = -2.
      if (o->removed() || o->name() != kFace || std::find(known.begin(), known.end(), o.get()) != known.end()) {
        continue;
      }
      known.push_back(o.get());
      ++faces;
      EXPECT_NEAR(o->position().y, -2.0f, 0.05f) << "it starts at y = -2";
      EXPECT_GE(o->position().x, -6.0f);
      EXPECT_LE(o->position().x, 6.0f);
    }
  }
  EXPECT_EQ(faces, 2);
  EXPECT_TRUE(a.camera().shake);
  EXPECT_TRUE(a.boss().Boss_Anim->get_bool("Attack2"));

  // hold_attack() has put off the draws, so values written here stay. Idle runs for half a second
  // without touching the shaking; one frame of the aimed shot ends it.
  a.boss().Attacks = Boss1::kIdle;
  a.stage.frames(30);
  EXPECT_TRUE(a.camera().shake) << "idle leaves the shaking on";
  a.boss().Attacks = Boss1::kAimedShot;
  a.stage.frames(1);
  EXPECT_FALSE(a.camera().shake);
}

struct HitCase {
  const char* name;
  const char* shot;
  int lost;
};

class Boss1Hits : public ::testing::TestWithParam<HitCase> {};

TEST_P(Boss1Hits, EachKindTakesItsHitPointsOncePerProtectionWindow) {
  const HitCase& c = GetParam();
  Arena a;
  const int start = a.boss().Life;
  // The score is static and can carry over from an earlier test, so the check below compares with
  // the value read here.
  const int score = ControlGeneralJuego::MyScore;
  const std::string copy = std::string(c.shot) + "(Clone)";
  a.shoot(c.shot);
  a.stage.frames(2);
  EXPECT_EQ(a.boss().Life, start - c.lost);
  EXPECT_EQ(a.stage.count(copy), 0) << "the shot is used up";
  EXPECT_EQ(a.boss_plays("boss1_hit"), 1);
  EXPECT_EQ(ControlGeneralJuego::MyScore, score + a.boss().points);

  // Inside the 0.5 s: not counted, and the shot is not taken.
  a.shoot(c.shot);
  a.stage.frames(2);
  EXPECT_EQ(a.boss().Life, start - c.lost);
  EXPECT_EQ(a.boss_plays("boss1_hit"), 1);

  // At least 32 frames, about 0.53 s, lie between the first counted hit and the third shot, just
  // past the 0.5 s window.
  a.stage.frames(30);
  a.shoot(c.shot);
  a.stage.frames(2);
  EXPECT_EQ(a.boss().Life, start - 2 * c.lost) << "counted again after the protection";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Boss1Hits,
                         ::testing::Values(HitCase{"Power", "PowerR1", 1}, HitCase{"Power2", "PowerR2", 2},
                                           HitCase{"Power3", "PowerR3", 3}, HitCase{"Power4", "PowerR4", 5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Boss1Hits, ASecondShotInsideTheProtectionStaysInTheScene) {
  Arena a;
  a.shoot("PowerR1");
  a.stage.frames(2);
  SceneObject& late = a.shoot("PowerR1");
  // Stopped on the boss, so the shot cannot leave by its own flight, and its staying shows that
  // the refused hit did not remove it.
  late.get<Body>()->set_velocity({0.0f, 0.0f});
  a.stage.frames(2);
  EXPECT_FALSE(late.removed());
  EXPECT_EQ(a.boss().Life, 19);
}

// The killing blow, then the death sequence to its end.
void kill(Arena& a, int life, std::initializer_list<const char*> shots) {
  // Runs no frame: all shots are placed together, to reach the boss in the same step, and the
  // caller advances the time.
  a.boss().Life = life;
  for (const char* s : shots) a.shoot(s);
}

TEST(Boss1Death, APower4OnThreeHitPointsEndsAtMinusTwoAndDiesOnceWithOnePanel) {
  Arena a;
  a.lock();
  a.music().PlayBossMusic();
  kill(a, 3, {"PowerR4"});
  a.stage.frames(2);
  EXPECT_EQ(a.boss().Life, -2);
  EXPECT_FALSE(a.boss().live);
  EXPECT_FALSE(a.boss().veces);
  // Read up to two frames after the hit, which the 0.05 s tolerance, three frames, covers. The
  // limit of 400 frames below, 6.7 s, leaves room beyond the 264 that 4.4 s need.
  const float died = a.stage.now();

  a.stage.frames_until([&] { return a.stage.count(kVictoryPanel) > 0; }, 400);
  EXPECT_NEAR(a.stage.now() - died, 4.4f, 0.05f) << "4.4 s after the killing hit";
  EXPECT_EQ(a.stage.count(kVictoryPanel), 1);
  EXPECT_EQ(a.stage.object(kVictoryPanel).parent(), &a.stage.object("Canvas"));
  EXPECT_EQ(a.stage.count("Boss1"), 0) << "removed with the panel";
  EXPECT_EQ(a.stage.plays("Boss1", "boss1_death"), 1);
  EXPECT_EQ(a.theme(), "theme_boss1_victory") << "victory over battle";
  a.stage.frames(120);
  EXPECT_EQ(a.stage.count(kVictoryPanel), 1);
}

TEST(Boss1Death, TwoShotsCountingInOneStepMakeOneDeathOnePanelAndOneDeathPayment) {
  Arena a;
  a.boss().shotInterval = 0.0f;  // no protection: both shots of the step count
  const int score = ControlGeneralJuego::MyScore;
  kill(a, 1, {"PowerR1", "PowerR2"});
  a.stage.frames(2);
  // 1 - 1 - 2 = -2 in either order, so both shots counted although the first of them was already
  // enough to kill.
  EXPECT_EQ(a.boss().Life, -2);
  EXPECT_EQ(a.boss_plays("boss1_hit"), 2);
  a.stage.frames(300);
  EXPECT_EQ(a.stage.count(kVictoryPanel), 1);
  // Each hit and the death pay 150, so 450 in all; a second death payment would make it 600.
  EXPECT_EQ(ControlGeneralJuego::MyScore, score + 3 * 150) << "two hits and one death";
}

TEST(Boss1Death, HitsWhileDyingStillCountAndTheDeathStartsOnce) {
  Arena a;
  kill(a, 1, {"PowerR1"});
  // With the two frames above the panel this is still well inside the 4.4 s of dying, yet past the
  // 0.5 s protection, so PowerR3 counts: 0 - 3 = -3.
  a.stage.frames(40);
  a.shoot("PowerR3");
  a.stage.frames(2);
  EXPECT_EQ(a.boss().Life, -3);
  a.stage.frames(300);
  EXPECT_EQ(a.stage.count(kVictoryPanel), 1);
  EXPECT_EQ(a.stage.plays("Boss1", "boss1_death"), 1);
}

// Walks the hero right, by the stick, until the barrier has locked the camera.
void walk_into_the_barrier(Arena& a) {
  set_axis(a.stage.engine(), "XboxLeftStickHorizontal", 1.0f);
  // Gives up after 120 frames, 2 s, if the camera does not lock. The ASSERT at the end then
  // reports it, but leaves this helper alone: the calling test goes on.
  a.stage.frames_until([&] { return !a.camera().CamHero; }, 120);
  set_axis(a.stage.engine(), "XboxLeftStickHorizontal", 0.0f);
  a.stage.frames(1);
  ASSERT_FALSE(a.camera().CamHero);
}

TEST(Boss1Music, TheArenaThemeThenBattleDeathOverBattleAndNoVictoryOverDeath) {
  Arena a;
  EXPECT_EQ(a.theme(), "theme_boss1_arena");
  // The hero walks into the barrier.
  a.put_hero({-8.0f, -4.3f, 0.0f});
  walk_into_the_barrier(a);
  EXPECT_EQ(a.theme(), "theme_boss1");

  LifeSystem& lives = a.stage.on<LifeSystem>("Heart_Torvund");
  lives.LostLife(3);
  a.stage.frames(1);
  EXPECT_EQ(a.theme(), "theme_death") << "death over battle";

  kill(a, 1, {"PowerR1"});
  // 5 s cover the whole death of 4.4 s, so a victory theme would have had its chance to start.
  a.stage.frames(300);
  EXPECT_EQ(a.theme(), "theme_death") << "no victory music over the death theme";
}

TEST(Boss1LifeBar, ShowsTheBossHitPointsAndGoesAtZero) {
  Arena a;
  Image& bar = *a.stage.object("LifeBar").get<Image>();
  EXPECT_TRUE(bar.enabled());
  EXPECT_EQ(bar.sprite, "boss_lifebar/life20");
  a.shoot("PowerR4");
  a.stage.frames(2);
  EXPECT_EQ(bar.sprite, "boss_lifebar/life15");
  // 31 frames outlast the 0.5 s protection, or the next shot would be refused and the bar would
  // stay at 15.
  a.stage.frames(31);
  a.shoot("PowerR2");
  a.stage.frames(2);
  EXPECT_EQ(bar.sprite, "boss_lifebar/life13");
  a.stage.frames(31);
  // 3 - 3 = 0 exactly. The bar's object goes with it, so `bar` must not be used after this and the
  // check asks by name.
  kill(a, 3, {"PowerR3"});
  a.stage.frames(2);
  EXPECT_EQ(a.stage.count("LifeBar"), 0);
}

TEST(Boss1GameOver, DyingInTheFightAndContinuingPutsTheHeroAtTheArenaCheckpointInBattle) {
  Arena a;
  // The hero reaches the arena's checkpoint and the barrier, as a player does.
  a.put_hero({-8.6f, -3.0f, 0.0f});
  walk_into_the_barrier(a);
  const Vec2 save = a.stage.object("Save2").position().xy();
  EXPECT_NEAR(a.stage.on<ControlGeneralJuego>("Control").Checkpoint.x, save.x, 1e-3f);
  a.stage.frames(60);

  LifeSystem& lives = a.stage.on<LifeSystem>("Heart_Torvund");
  lives.LostLife(3);
  // The menu must be up before Space is pressed below, or there would be nothing to continue.
  ASSERT_GT(a.stage.frames_until([&] { return a.stage.count("MenuGameOver(Clone)") > 0; }, 400), 0);
  const int life_in_fight = a.boss().Life;
  a.stage.frames(2);
  press_key(a.stage.engine(), "Space");  // continue
  a.stage.frames(1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  EXPECT_NEAR(a.hero().position().x, save.x, 0.1f);
  EXPECT_EQ(a.theme(), "theme_boss1") << "battle music again";
  EXPECT_FALSE(a.camera().CamHero) << "still locked on the arena";
  a.stage.frames(120);
  EXPECT_EQ(a.boss().Life, life_in_fight) << "the boss goes on as it was";
  EXPECT_NE(a.boss().RutinaTime.until, 0.0f);
  // A deadline lies about 0.5 s after its draw. Had the draws stopped at the continue, two seconds
  // later `until` would be about 1.5 s behind the clock and fail this check.
  EXPECT_GT(a.boss().RutinaTime.until, a.stage.now() - 0.6f) << "and goes on choosing attacks";
}

}  // namespace
}  // namespace torvund::testing
