// Lives on the heads-up display stage: the heart sprite, the shared cool-down, and the death
// handling that plays the death theme and opens the game-over menu 3 s later, once per death.

#include "game_state/life_system.hpp"

#include <string>

#include <gtest/gtest.h>

#include "platform/ui/image.hpp"
#include "tests/game_state/game_state_fixture.hpp"

namespace torvund::testing::game_state {
namespace {

// Drives the life counter through losses, gains and deaths on the display stage and checks the
// heart sprite, the menus opened and the death theme's plays. `lifeNumbers` is static, so it is
// shared between stages, and constructing a display stage resets it. `LostLife` and `RecoverLife`
// change the count at once, but the sprite, the handling of a death and the cut to three follow in
// the next frame, so the tests run one before looking at those.
class LifeSystemTest : public ::testing::Test {
 protected:
  LifeSystemTest() { stage.frames(1); }
  const std::string& heart() const { return stage.on<Image>("Heart_Torvund").sprite.value; }
  int menus() const {
    int n = 0;
    for (const auto& o : stage.engine().world().objects()) n += !o->removed() && o->name() == "MenuGameOver(Clone)";
    return n;
  }
  int death_theme_plays() const {
    int n = 0;
    for (const auto& e : stage.audio().events_of("ControlMusic"))
      n += e.kind == AudioEvent::Kind::play && e.clip == "theme_death";
    return n;
  }
  HudStage stage;
};

TEST_F(LifeSystemTest, HeartShowsLivesZeroToThreeAndLeavesOtherValues) {
  EXPECT_EQ(heart(), "hearts_3");
  struct Case {
    int lives;
    const char* sprite;
  };
  // The order of the rows matters: -2 and 7 leave the sprite alone, so each shows that of the row
  // before it, `hearts_1` after 1 and `hearts_3` after 3.
  for (const Case c : {Case{2, "hearts_2"}, Case{1, "hearts_1"}, Case{-2, "hearts_1"}, Case{0, "hearts_0"},
                       Case{3, "hearts_3"}, Case{7, "hearts_3"}}) {
    SCOPED_TRACE(c.lives);
    LifeSystem::lifeNumbers = c.lives;
    stage.frames(1);
    EXPECT_EQ(heart(), c.sprite);
  }
}

// A "LetalDamage" hit takes 3 lives: at one life that leaves -2.
TEST_F(LifeSystemTest, BigHitAtOneLifeIsDeathWithTheSpriteLeftAlone) {
  LifeSystem::lifeNumbers = 1;
  stage.frames(1);
  ASSERT_EQ(heart(), "hearts_1");
  stage.lives().LostLife(3);
  EXPECT_EQ(LifeSystem::lifeNumbers, -2);
  stage.frames(1);
  EXPECT_TRUE(stage.lives().Dead);
  EXPECT_EQ(heart(), "hearts_1");
  EXPECT_EQ(stage.audio().events_of("ControlMusic").back().clip, "theme_death");
  EXPECT_EQ(stage.music().OST->clip.name(), "theme_death");
  EXPECT_FALSE(stage.music().OST->loop);
  EXPECT_EQ(stage.lives().openmenu, 0.0f);

  // The death was handled in the frame run above, so 179 more fall one short of the 180 that make
  // 3 s.
  stage.frames(179);
  EXPECT_EQ(menus(), 0) << "not before 3 s";
  stage.frames(1);
  ASSERT_EQ(menus(), 1);
  SceneObject& menu = stage.object("MenuGameOver(Clone)");
  EXPECT_EQ(menu.parent(), &stage.object("Canvas"));
}

TEST_F(LifeSystemTest, GameOverMenuKeepsItsOwnLocalPlacementUnderTheCanvas) {
  stage.lives().MenuGameOver = template_of("MenuGameOver", {5.0f, 7.0f, 0.0f});
  stage.object("Canvas").set_position({100.0f, 50.0f, 0.0f});
  stage.lives().MyDead();
  SceneObject& menu = stage.object("MenuGameOver(Clone)");
  EXPECT_EQ(menu.parent(), &stage.object("Canvas"));
  // The placement is the template's own, relative to the canvas. Had the world position been kept
  // instead, the canvas at (100, 50) would make it (-95, -43).
  EXPECT_EQ(menu.local_position(), (Vec3{5.0f, 7.0f, 0.0f}));
}

TEST_F(LifeSystemTest, DeathIsHandledOncePerDeathAndAgainAfterAContinue) {
  stage.lives().LostLife(3);
  stage.frames(600);
  EXPECT_TRUE(stage.lives().Dead);
  EXPECT_EQ(menus(), 1);
  EXPECT_EQ(death_theme_plays(), 1);
  // The cool-down from the first loss is long over by now, so it is `Dead` that holds this one
  // back.
  stage.lives().LostLife(1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 0) << "no loss while dead";

  // What the game-over menu's continue does (the menu stopped time).
  stage.engine().time().set_time_scale(1.0f);
  LifeSystem::lifeNumbers = 3;
  stage.lives().Dead = false;
  stage.lives().openmenu = 1.0f;
  stage.music().PlayWorldMusic();
  stage.frames(1);
  EXPECT_EQ(heart(), "hearts_3");
  EXPECT_FALSE(stage.lives().Dead);

  stage.lives().LostLife(3);
  // One frame to notice the death and 180 until the menu. The first menu was not removed, hence
  // two below.
  stage.frames(181);
  EXPECT_EQ(menus(), 2);
  EXPECT_EQ(death_theme_plays(), 2);
}

TEST_F(LifeSystemTest, RecoverAtThreeDoesNothingAndStartsNoCoolDown) {
  stage.lives().RecoverLife(1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  EXPECT_EQ(stage.lives().shootTime.until, 0.0f);
  stage.lives().LostLife(1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 2) << "the hit right after is not held back";
}

TEST_F(LifeSystemTest, GainsPastThreeLastOneFrame) {
  stage.frames(60);
  stage.lives().LostLife(1);
  // Half a second lets the cool-down of the loss pass; without it the gain would be ignored and 2
  // + 3 would not reach 5.
  stage.frames(30);
  stage.lives().RecoverLife(3);
  EXPECT_EQ(LifeSystem::lifeNumbers, 5);
  stage.frames(1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  EXPECT_EQ(heart(), "hearts_2") << "5 is not shown; the cut comes after the sprite";
  stage.frames(1);
  EXPECT_EQ(heart(), "hearts_3");
}

TEST_F(LifeSystemTest, LossesAndGainsShareOneCoolDown) {
  struct Case {
    const char* first;
    int frames_between;
    int lives_after;
  };
  // From 2 lives: the first action, then a loss of 1 after that many frames.
  const Case cases[] = {
      {"recover", 18, 3},  // 0.3 s after a gain: the hit is ignored
      {"recover", 30, 2},  // 0.5 s: allowed again
      {"lose", 18, 1},     // 0.3 s after a loss
      {"lose", 30, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + std::to_string(c.frames_between) + " frames");
    // A new stage for each row keeps one row's cool-down out of the next. Constructing it resets
    // the static state, so the 2 lives must be set afterwards.
    HudStage s;
    s.frames(1);
    LifeSystem::lifeNumbers = 2;
    if (std::string(c.first) == "recover")
      s.lives().RecoverLife(1);
    else
      s.lives().LostLife(1);
    s.frames(c.frames_between);
    s.lives().LostLife(1);
    EXPECT_EQ(LifeSystem::lifeNumbers, c.lives_after);
  }
}

TEST(LifeSystemBare, WithoutMusicCanvasOrSpritesDeathStillOpensTheMenu) {
  EngineFixture fx;
  auto& lives = fx.make("Heart_Torvund").add<LifeSystem>();
  lives.MenuGameOver = template_of("MenuGameOver");
  fx.frames(1);
  lives.LostLife(3);
  // Goes past the 181 frames that noticing the death and the menu's delay take.
  fx.frames(200);
  EXPECT_TRUE(lives.Dead);
  SceneObject* menu = fx.engine->find("MenuGameOver(Clone)");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), nullptr);
}

}  // namespace
}  // namespace torvund::testing::game_state
