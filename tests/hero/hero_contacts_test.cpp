// What the hero's contacts do: hurt with two separate cool-downs, floors and walls, poison,
// water, checkpoints, particles, and hazards that hurt on their own.
#include <algorithm>

#include <gtest/gtest.h>

#include "hero/hurt_point.hpp"
#include "platform/physics/particle_emitter.hpp"
#include "tests/hero/hero_stage.hpp"
#include "tests/support/expect_near.hpp"

namespace torvund::testing::hero {
namespace {

// One kind of hazard and what its first touch does. The trigger flag is part of the case because
// the same tag can act differently as a solid and as a trigger.
struct HurtCase {
  const char* tag;
  bool trigger;
  int lives_left;  // from 3, after the first touch
  bool removed;    // the hazard removed itself
};

class HeroHurt : public ::testing::TestWithParam<HurtCase> {};

TEST_P(HeroHurt, EachTagCostsItsLivesWithSoundBlinkAndHairBlink) {
  const HurtCase c = GetParam();
  HeroStage s;
  land(s);
  // Drops the sounds made so far, so that the count below holds only what the hazard caused.
  s.audio().clear();
  s.block("Hazard", {0.2f, 0, 0}, {0.6f, 0.6f}, c.tag, c.trigger, /*layer=*/0);
  // Two frames hold at least one 0.02 s physics step, yet stay far below the half second after
  // which a second loss could come.
  s.frames(2);
  EXPECT_EQ(LifeSystem::lifeNumbers, c.lives_left) << c.tag;
  EXPECT_EQ(s.plays("theme_death"), 1) << c.tag << ": the damage sound";
  EXPECT_EQ(s.engine().find("Hazard") == nullptr, c.removed) << c.tag;
  // The blink switches alpha between hidden and visible, so one sample could miss it. Five frames
  // are watched, and the hero and the hair need not vanish in the same one.
  bool hero_blinked = false, hair_blinked = false;
  for (int i = 0; i < 5; ++i) {
    hero_blinked = hero_blinked || s.sprite->color.a == 0.0f;
    hair_blinked = hair_blinked || s.hair_sprite->color.a == 0.0f;
    s.frames(1);
  }
  EXPECT_TRUE(hero_blinked && hair_blinked) << c.tag;
}

// LetalDamage takes all three lives. SoftDamage2 takes two as a solid and stays, but as a trigger
// it takes one and removes itself.
INSTANTIATE_TEST_SUITE_P(
    Table, HeroHurt,
    ::testing::Values(HurtCase{"Enemy", false, 2, false}, HurtCase{"Enemy", true, 2, false},
                      HurtCase{"SoftDamage", false, 2, false}, HurtCase{"SoftDamage", true, 2, false},
                      HurtCase{"LetalDamage", false, 0, false}, HurtCase{"LetalDamage", true, 0, false},
                      HurtCase{"SoftDamage2", false, 1, false}, HurtCase{"SoftDamage2", true, 2, true}));

TEST(HeroHazards, StandingInASoftTriggerCostsALifeEveryHalfSecond) {
  HeroStage s;
  land(s);
  s.block("Thorns", {0, -0.3f, 0}, {2, 0.6f}, "SoftDamage", true, 0);
  s.frames(1);
  std::vector<int> lives;
  for (int i = 0; i < 70; ++i) {
    s.frames(1);
    lives.push_back(LifeSystem::lifeNumbers);
  }
  EXPECT_EQ(lives.front(), 2);
  // At 60 frames a second, index 25 is about 0.45 s after the thorns appear and index 35 about
  // 0.62 s, one on each side of the second loss. The third comes near 1 s, inside the 70 frames.
  EXPECT_EQ(lives[25], 2);
  EXPECT_EQ(lives[35], 1);
  EXPECT_EQ(lives.back(), 0);
}

TEST(HeroHazards, TwoCooldownsDoNotBlockEachOtherButTheLifeSystemTakesOneLoss) {
  HeroStage s;
  land(s);
  s.audio().clear();
  s.block("Foe", {-0.2f, 0, 0}, {0.4f, 0.6f}, "Enemy", true, 0);
  s.block("Spikes", {0.2f, 0, 0}, {0.4f, 0.6f}, "LetalDamage", true, 0);
  s.frames(2);
  EXPECT_EQ(s.plays("theme_death"), 2) << "both hurt reactions";
  // Two lives left is the Enemy loss alone, 3 - 1. Had the LetalDamage loss counted as well, none
  // would remain.
  EXPECT_EQ(LifeSystem::lifeNumbers, 2) << "only the first loss of the step";
  // Both cool-downs are running, which shows that the two hurts were timed separately.
  EXPECT_GT(s.character->DamageTime.until, s.now());
  EXPECT_GT(s.character->shootTime.until, s.now());
}

TEST(HeroPoison, StandingOnPoisonTintsAndCostsALifeEveryHalfSecond) {
  HeroStage s;
  s.block("Bog", {0, -0.45f, 0}, {4, 0.2f}, "Poison", false, kGroundLayer);
  std::vector<int> loss_frames;
  int lives = LifeSystem::lifeNumbers;
  bool green = false, transparent = false;
  for (int i = 0; i < 90; ++i) {
    s.frames(1);
    // Only the gaps between losses are compared, since the first one depends on when the hero
    // touches the bog. Half a second is 30 frames, give or take one because physics steps and
    // frames do not line up.
    if (LifeSystem::lifeNumbers != lives) loss_frames.push_back(i);
    lives = LifeSystem::lifeNumbers;
    green = green || s.hero->get<ParpadeoColor>()->color() == (Color{0, 1, 0, 1});
    transparent = transparent || s.sprite->color.a == 0.0f;
  }
  ASSERT_EQ(loss_frames.size(), 3u);
  EXPECT_NEAR(loss_frames[1] - loss_frames[0], 30, 1);
  EXPECT_NEAR(loss_frames[2] - loss_frames[1], 30, 1);
  EXPECT_TRUE(green) << "the poison tint";
  EXPECT_FALSE(transparent) << "not the blink";
}

TEST(HeroWater, SlowsAtOnceSplashesOncePerHalfSecondAndRestoresFive) {
  HeroStage s;
  land(s);
  s.audio().clear();
  // The pool spans x from 2.5 to 3.5, clear of the hero at 0, so each set_position below is a
  // clean entry or exit.
  SceneObject& pool = s.block("Pool", {3, 0, 0}, {1, 2}, "Agua", true, 0);
  s.character->m_MaxSpeed = 7.0f;  // leaving water gives 5 whatever it was
  s.hero->set_position({3, -0.4f, 0});
  s.frames(1);
  EXPECT_FLOAT_EQ(s.character->m_MaxSpeed, 2.0f);
  EXPECT_EQ(s.copies("Splash"), 1);
  s.hero->set_position({0, -0.4f, 0});
  s.frames(2);
  EXPECT_FLOAT_EQ(s.character->m_MaxSpeed, 5.0f);
  s.hero->set_position({3, -0.4f, 0});
  // This second entry comes only a few frames after the first, well within the half second, so it
  // slows the hero without a new splash or sound.
  s.frames(2);
  EXPECT_FLOAT_EQ(s.character->m_MaxSpeed, 2.0f) << "slowed the second time";
  EXPECT_EQ(s.copies("Splash"), 1) << "but splashes once within 0.5 s";
  EXPECT_EQ(s.plays("music_test_loop"), 2) << "in, out; the second entry is inside the cool-down";
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  (void)pool;
}

TEST(HeroCheckpoint, RecordsTheSaveObjectsPositionNotTheHeros) {
  HeroStage s;
  land(s);
  // The box reaches the hero, but its centre is away from him, so the check can tell whose
  // position was recorded.
  s.block("Save", {0.4f, 0.3f, 0}, {1, 1}, "save", true, 0);
  s.frames(2);
  testing::expect_near(s.control().Checkpoint, Vec2{0.4f, 0.3f});
  EXPECT_EQ(s.plays("theme_victory"), 1);
}

TEST(HeroParticles, AHitRemovesTheEmitterAndCostsTwoLives) {
  HeroStage s;
  land(s);
  SceneObject& fountain = s.engine().world().create("Fountain");
  fountain.set_position({-3, 0, 0});
  auto& e = fountain.add<ParticleEmitter>();
  // With no spread and no gravity the particles fly straight, and 3 units at 12 a second take 0.25
  // s, half of the time run below.
  e.speed = 12.0f;
  e.spread = 0.0f;
  e.gravity_scale = 0.0f;
  e.rate = 30.0f;
  s.frames(30);
  EXPECT_EQ(s.engine().find("Fountain"), nullptr);
  EXPECT_EQ(LifeSystem::lifeNumbers, 1);
}

TEST(HeroHurtPoint, RestartsTheBlinkEveryContactStepButTakesLivesEveryHalfSecond) {
  HeroStage s;
  land(s);
  // The empty tag keeps the hero's reactions to tags out of it, so the losses come from HurtPoint
  // and its restLife of 1.
  SceneObject& saw = s.block("Saw", {3.0f, -0.2f, 0}, {0.5f, 0.5f}, "", false, 0);
  auto& hp = saw.add<HurtPoint>();
  hp.restLife = 1;
  s.frames(1);
  // The test never sets Jugador; the component has found the hero by itself within the first
  // frame.
  EXPECT_EQ(hp.Jugador.get(), s.hero);
  s.axis("XboxLeftStickHorizontal", 1.0f);  // run into it and keep pushing
  std::vector<int> lives;
  int last_change = 0;
  float alpha = s.sprite->color.a;
  for (int i = 0; i < 75; ++i) {
    s.frames(1);
    lives.push_back(LifeSystem::lifeNumbers);
    if (s.sprite->color.a != alpha) last_change = i;
    alpha = s.sprite->color.a;
  }
  const auto first = std::find(lives.begin(), lives.end(), 2) - lives.begin();
  // Besides checking that the hero got there, this bound keeps the index below in range: at most
  // 39 + 31 = 70 of 75 entries.
  ASSERT_LT(first, 40);
  // Frames 28 and 31 after the first loss lie on either side of the 30 that make half a second.
  EXPECT_EQ(lives[static_cast<std::size_t>(first) + 28], 2);
  EXPECT_EQ(lives[static_cast<std::size_t>(first) + 31], 1);
  EXPECT_GT(last_change, 70) << "still blinking while the contact lasts";

  s.axis("XboxLeftStickHorizontal", -1.0f);
  s.frames(10);
  s.axis("XboxLeftStickHorizontal", 0.0f);
  // Contact has ended, so no step restarts the blink any more, and these frames let the last one
  // run out.
  s.frames(32);
  EXPECT_EQ(s.sprite->color.a, 1.0f) << "every restarted blink ends visible";
}

}  // namespace
}  // namespace torvund::testing::hero
