// The game state on the heads-up display stage: bonuses, score text, stored scores, the spell
// bar refill, title languages, the second player's drop-in and quitting.

#include "game_state/control_general_juego.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_state/game_settings.hpp"
#include "platform/ui/bar.hpp"
#include "tests/game_state/game_state_fixture.hpp"

namespace torvund::testing::game_state {
namespace {

// The constructor runs the first frame, on which the control reads its settings and finds the
// hero. Tests that must prepare something before that frame build a HudStage of their own instead
// of using this one.
class ControlGeneralJuegoTest : public ::testing::Test {
 protected:
  ControlGeneralJuegoTest() { stage.frames(1); }
  HudStage stage;
};

// One award, followed by one frame.
struct Award {
  // The amount is read for points alone; a soul or a reset carries none.
  enum Kind { points, soul, reset } kind;
  int amount = 0;
};

// Points gather in sum_Bonus, and a frame that finds more than 100 adds 10 to BonusCount and
// clears the sum, dropping the excess: 150 gives 10 and leaves 0. Souls gather in souls_bonus and
// pay the same 10 at the third.
TEST_F(ControlGeneralJuegoTest, BonusesCountOnTheFrameAfterTheAward) {
  struct Case {
    const char* name;
    std::vector<Award> awards;
    int bonus;
    int sum_bonus;
    int souls_bonus;
  };
  const Case cases[] = {
      {"150 in one call: one bonus, nothing carried", {{Award::points, 150}}, 10, 0, 0},
      {"exactly 100 is not yet past the threshold", {{Award::points, 100}}, 0, 100, 0},
      {"100 then any positive award", {{Award::points, 100}, {Award::points, 1}}, 10, 0, 0},
      {"two bonuses need two crossings", {{Award::points, 101}, {Award::points, 101}}, 20, 0, 0},
      {"two souls", {{Award::soul}, {Award::soul}}, 0, 0, 2},
      {"the third soul", {{Award::soul}, {Award::soul}, {Award::soul}}, 10, 0, 0},
      {"two souls and a reset", {{Award::soul}, {Award::soul}, {Award::reset}}, 10, 0, 0},
      {"points and souls both", {{Award::soul}, {Award::soul}, {Award::soul}, {Award::points, 200}}, 20, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case expects its score to start from 0, so it relies on a new stage beginning with
    // fresh game-wide values.
    HudStage s;
    s.frames(1);
    int score = 0;
    for (const auto& a : c.awards) {
      switch (a.kind) {
        case Award::points:
          s.award(a.amount);
          score += a.amount;
          break;
        case Award::soul: s.control().Sum_souls(); break;
        // A reset moves the bonus count on as a soul does, which is why two souls and a reset pay
        // 10 just as three souls do.
        case Award::reset: s.control().Reset_souls(); break;
      }
      // The frame between awards matters: the first 101 crosses the threshold and is cleared
      // before the second arrives, so the two pay 20.
      s.frames(1);
    }
    EXPECT_EQ(s.control().BonusCount, c.bonus);
    EXPECT_EQ(s.control().sum_Bonus, c.sum_bonus);
    EXPECT_EQ(s.control().souls_bonus, c.souls_bonus);
    EXPECT_EQ(ControlGeneralJuego::MyScore, score);
    EXPECT_EQ(s.control().MyScorePublic, score);
  }
}

TEST_F(ControlGeneralJuegoTest, SoulsAreStoredAndResetKeepsTheirBonusCount) {
  auto& c = stage.control();
  c.Sum_souls();
  c.Sum_souls();
  // The store is written by the call itself, before any frame runs, while souls_coll_pub only
  // follows on the next frame.
  EXPECT_EQ(stage.settings().get_int("souls_saved"), 2);
  stage.frames(1);
  EXPECT_EQ(c.souls_coll_pub, 2);
  c.Reset_souls();
  EXPECT_EQ(ControlGeneralJuego::souls_collected, 0);
  EXPECT_EQ(stage.settings().get_int("souls_saved"), 2) << "a reset is not a pickup";
  stage.frames(1);
  EXPECT_EQ(c.souls_coll_pub, 0);
}

// Scores are padded with zeros to seven digits, 720 becoming 0000720, and a longer one such as
// 12345678 is shown whole, not cut.
TEST_F(ControlGeneralJuegoTest, ScoreTextHasSevenDigitsOrMore) {
  struct Case {
    int score;
    const char* text;
  };
  for (const Case c :
       {Case{0, "0000000"}, Case{720, "0000720"}, Case{9999999, "9999999"}, Case{12345678, "12345678"}}) {
    ControlGeneralJuego::MyScore = c.score;
    stage.frames(1);
    EXPECT_EQ(stage.text_of("Score_text"), c.text);
  }
  EXPECT_EQ(stage.text_of("Zone_text"), "Test: HUD") << "the stage's title, not its scene name";
  EXPECT_EQ(stage.on<ControlGeneralJuego>("Control").NameWorld, "hud_test");
}

TEST_F(ControlGeneralJuegoTest, StoredScoresFollowTheRunningScore) {
  struct Case {
    const char* name;
    int stored_high;
    int score;
    int high_after;
  };
  const Case cases[] = {
      {"fresh installation", 0, 0, 0},
      {"below the stored high score", 10000, 9999, 10000},
      {"equal to it: written again, the same", 500, 500, 500},
      {"above it", 500, 501, 501},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HudStage s;
    // With 0 the key is left out altogether, which is what a fresh installation looks like.
    if (c.stored_high != 0) s.settings().set_int("High Score", c.stored_high);
    // The 77 makes the write visible: in the first case LastScore must become 0, which an
    // untouched missing key would also read as.
    s.settings().set_int("LastScore", 77);
    ControlGeneralJuego::MyScore = c.score;
    s.frames(1);
    // HiScore holds what was stored before this frame's write. With 500 stored and a score of 501
    // it stays 500 while the store already has 501.
    EXPECT_EQ(s.control().HiScore, c.stored_high);
    EXPECT_EQ(s.settings().get_int("High Score"), c.high_after);
    EXPECT_EQ(s.settings().get_int("LastScore"), c.score);
  }
}

// A score that ties the stored best is written back: a store that held the key in the wrong
// type is set right by it (a mere comparison would leave it).
TEST_F(ControlGeneralJuegoTest, EqualScoreRewritesTheHighScore) {
  HudStage s;
  s.settings().set_float("High Score", 3.0f);  // reads as 0 through the int operations
  s.frames(1);
  EXPECT_TRUE(s.settings().has_key("High Score"));
  EXPECT_EQ(s.settings().get_int("High Score"), 0);
  // Had the key been left alone, this would still read 3.0. The score of 0 ties with the 0 that
  // the int read gives, and the tie is enough to write.
  EXPECT_EQ(s.settings().get_float("High Score"), 0.0f) << "rewritten as an int";
}

TEST_F(ControlGeneralJuegoTest, SpellBarStartsFullAndRefillsOnlyOnceEmptied) {
  Bar& bar = stage.spell_bar();
  EXPECT_EQ(bar.fill, 1.0f);
  bar.set_fill(0.05f);
  stage.frames(200);
  EXPECT_EQ(bar.fill, 0.05f) << "a partly used bar does not refill";
  EXPECT_FALSE(stage.control().cargaSpell);

  // The difference is -0.15, yet the refill below counts up from 0, so the bar must hold an
  // emptied value as 0.
  bar.set_fill(bar.fill - 0.2f);  // a cast empties it
  float expected = 0.0f;
  for (int frame = 1; frame <= 100; ++frame) {
    stage.frames(1);
    // The expected value is built by the same repeated float addition as the bar's, so an exact
    // comparison holds. Multiplying the frame number by 0.01f would round differently.
    expected += 0.01f;
    ASSERT_EQ(bar.fill, expected) << "frame " << frame;
    ASSERT_TRUE(stage.control().cargaSpell) << "frame " << frame;
  }
  EXPECT_LT(bar.fill, 1.0f) << "single-precision steps fall short of 1 after 100 frames";
  stage.frames(1);
  EXPECT_EQ(bar.fill, 1.0f) << "the 101st step is clamped to full";
  EXPECT_TRUE(stage.control().cargaSpell) << "casts wait for the frame that sees it full";
  stage.frames(1);
  EXPECT_FALSE(stage.control().cargaSpell);
  EXPECT_EQ(bar.fill, 1.0f);
}

// Language 0 is English and 1 Spanish. Any other number leaves the titles as they were, which the
// placeholder texts set beforehand make visible.
TEST_F(ControlGeneralJuegoTest, TitlesFollowTheLanguageReadOnTheFirstFrame) {
  struct Case {
    int language;
    const char* zone;
    const char* score;
    const char* spell;
  };
  const Case cases[] = {
      {0, "Zone:", "Score:", "Spell:"},
      {1, "Zona:", "Puntos:", "Magia:"},
      {2, "z?", "s?", "m?"},  // as content left them
      {-1, "z?", "s?", "m?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    HudStage s;
    s.settings().set_int("Language", c.language);
    s.on<Text>("Zone").set_text("z?");
    s.on<Text>("Score").set_text("s?");
    s.on<Text>("Spell").set_text("m?");
    s.frames(2);
    EXPECT_EQ(s.control().lang_number, c.language);
    EXPECT_EQ(s.text_of("Zone"), c.zone);
    EXPECT_EQ(s.text_of("Score"), c.score);
    EXPECT_EQ(s.text_of("Spell"), c.spell);
    // Switches to a different language in the store, so titles that stay the same prove it is not
    // read again.
    s.settings().set_int("Language", c.language == 1 ? 0 : 1);
    s.frames(1);
    EXPECT_EQ(s.text_of("Zone"), c.zone) << "a running stage keeps the language it read";
  }
}

TEST_F(ControlGeneralJuegoTest, FirstFrameTakesTheHeroAndItsCheckpoint) {
  EXPECT_EQ(stage.control().Torvund.get(), &stage.object("Torvund_player"));
  // The checkpoint starts at the hero's own place on the stage.
  EXPECT_FLOAT_EQ(stage.control().Checkpoint.x, -3.0f);
  EXPECT_FLOAT_EQ(stage.control().Checkpoint.y, -1.0f);
  EXPECT_EQ(stage.control().NameWorld, "hud_test");
}

TEST_F(ControlGeneralJuegoTest, TransitionScoreAndContinueGift) {
  auto& c = stage.control();
  stage.award(40);
  // No frame may run between this line and the call, because each frame copies the running score
  // over MyScorePublic. The call replaces the running score, so the 40 awarded before is gone and
  // not added.
  c.MyScorePublic = 1234;  // the tally's final score
  c.SetScoreFromTrasition();
  EXPECT_EQ(ControlGeneralJuego::MyScore, 1234);
  // The count starts at 3, so five gifts make 8.
  for (int i = 0; i < 5; ++i) c.ContinueGift();
  EXPECT_EQ(ControlGeneralJuego::ContinuesNum, 8) << "no upper limit";
  EXPECT_TRUE(c.call_operation("AddPoints"));
}

// Second-hero, smoke and midpoint templates on "Control"; the first hero at (4, 2, 0.5)
// turned by 30 degrees.
void prepare_drop_in(HudStage& s) {
  auto& c = s.control();
  c.Torvund2 = template_of("Torvund_player2");
  c.FX_smooke = template_of("FX_smooke");
  c.MiddlePoint = template_of("MiddlePointObject");
  SceneObject& hero = s.object("Torvund_player");
  hero.set_position({4.0f, 2.0f, 0.5f});
  hero.set_rotation(Quat::about_z(30.0f));
  // For a new HudStage this is the first frame, on which the control takes the hero. A join needs
  // that hero, so a press sent earlier might find nobody to join.
  s.frames(1);
}

class DropIn : public ::testing::Test {
 protected:
  DropIn() { prepare_drop_in(stage); }
  HudStage stage;
};

// Each input gets a new stage, since a flag left set by the first round would block the second.
TEST(DropInInput, SecondPlayerJoinsBesideTheFirstOnEitherInput) {
  for (const bool keypad : {false, true}) {
    SCOPED_TRACE(keypad ? "keypad Enter" : "XboxMenu2");
    HudStage s;
    prepare_drop_in(s);
    if (keypad)
      press_key(s.engine(), "KeypadEnter");
    else
      press_button(s.engine(), "XboxMenu2");
    s.frames(1);
    ASSERT_TRUE(ControlGeneralJuego::P2_activated);
    const SceneObject& p2 = s.object("Torvund_player2(Clone)");
    EXPECT_EQ(p2.position(), (Vec3{4.0f, 2.0f, 0.5f}));
    EXPECT_EQ(p2.rotation(), Quat{}) << "the second hero keeps its own rotation";
    // The smoke takes x and y from the hero but has a fixed z of -2, whatever the hero's own depth
    // of 0.5.
    EXPECT_EQ(s.object("FX_smooke(Clone)").position(), (Vec3{4.0f, 2.0f, -2.0f}));
    const SceneObject& mid = s.object("MiddlePointObject(Clone)");
    EXPECT_EQ(mid.position(), (Vec3{4.0f, 2.0f, 0.5f}));
    // Unlike the second hero, the midpoint object takes over the first hero's turn of 30 degrees.
    EXPECT_NEAR(mid.euler().z, 30.0f, 1e-3f);
  }
}

TEST_F(DropIn, OnceOnlyWhileTheFlagStandsEvenInALaterStage) {
  press_button(stage.engine(), "XboxMenu2");
  stage.frames(1);
  ASSERT_EQ(stage.count("Torvund_player2(Clone)"), 1);
  press_button(stage.engine(), "XboxMenu2");
  press_key(stage.engine(), "KeypadEnter");
  stage.frames(3);
  EXPECT_EQ(stage.count("Torvund_player2(Clone)"), 1);
  EXPECT_EQ(stage.count("FX_smooke(Clone)"), 1);
  EXPECT_EQ(stage.count("MiddlePointObject(Clone)"), 1);

  stage.load("hud_test");  // the next stage: the flag is game-wide
  stage.object("Feed").set_active(false);
  // The newly loaded control has lost the template set for the earlier stage. Without it the join
  // would fail for that reason, and the zero below would say nothing about the flag.
  stage.control().Torvund2 = template_of("Torvund_player2");
  stage.frames(1);
  press_button(stage.engine(), "XboxMenu2");
  stage.frames(1);
  EXPECT_EQ(stage.count("Torvund_player2(Clone)"), 0);
  EXPECT_TRUE(ControlGeneralJuego::P2_activated);
}

TEST_F(DropIn, HeldButtonJoinsOnlyOnItsPress) {
  hold_button(stage.engine(), "XboxMenu2");
  stage.frames(1);
  // With the flag cleared, nothing but the need for a new press can prevent another join, which is
  // the rule under test.
  ControlGeneralJuego::P2_activated = false;  // as the game-over menu would clear it
  stage.frames(5);
  EXPECT_EQ(stage.count("Torvund_player2(Clone)"), 1) << "holding the button is not pressing it again";
}

// Without a second hero to copy, nobody joins and the flag stays clear for a later try.
TEST_F(DropIn, NoSecondHeroTemplateLeavesTheFlagClear) {
  // The smoke and midpoint templates stay set, so the missing smoke shows that the join is given
  // up as a whole and not only for the hero.
  stage.control().Torvund2 = TemplateRef{};
  press_button(stage.engine(), "XboxMenu2");
  stage.frames(1);
  EXPECT_FALSE(ControlGeneralJuego::P2_activated);
  EXPECT_EQ(stage.count("FX_smooke(Clone)"), 0);
}

TEST_F(ControlGeneralJuegoTest, CancelEndsTheProgramWithTheScoreStored) {
  stage.award(321);
  stage.frames(10);
  EXPECT_FALSE(stage.engine().quit_requested());
  // These 9 points arrive in the same frame as the quit, so the stored 330 proves that the last
  // frame still writes the score before the program ends.
  stage.award(9);
  press_button(stage.engine(), "Cancel");
  stage.frames(1);
  EXPECT_TRUE(stage.engine().quit_requested());
  EXPECT_EQ(stage.settings().get_int("LastScore"), 330);
  EXPECT_EQ(stage.settings().get_int("High Score"), 330);
}

// A stage without its display objects, hero or settings store still keeps the score.
TEST(ControlGeneralJuegoBare, MissingDisplayObjectsAreLeftOut) {
  Stage fx;
  // The store is removed before the first frame, so reading the high score there has to cope
  // without one and HiScore stays 0.
  fx.engine().set_settings(nullptr);
  auto& c = fx.make("Control").add<ControlGeneralJuego>();
  // The template is present on purpose: it leaves the absent hero as the reason why the press
  // below adds nobody.
  c.Torvund2 = template_of("Torvund_player2");
  fx.frames(1);
  c.points = 150;
  c.AddPoints();
  c.Sum_souls();
  // There is no bar on this stage, so the call must leave cargaSpell false; otherwise casts would
  // wait for a refill that cannot finish.
  c.SpellBar();
  press_button(fx.engine(), "XboxMenu2");
  fx.frames(2);
  EXPECT_EQ(c.BonusCount, 10);
  EXPECT_EQ(c.MyScorePublic, 150);
  EXPECT_EQ(c.HiScore, 0);
  EXPECT_FALSE(c.cargaSpell);
  EXPECT_FALSE(ControlGeneralJuego::P2_activated) << "no hero to join";
  press_button(fx.engine(), "Cancel");
  fx.frames(1);
  EXPECT_TRUE(fx.engine().quit_requested());
}

TEST(ControlGeneralJuegoBare, TakesTheMotorcycleRiderWithoutAHeroOnFoot) {
  Stage fx;
  // The stage has no "Torvund_player", so the control falls back to the object of this name, and
  // the checkpoint is taken from the rider's position.
  fx.make("PlayerMoto").set_position({7.0f, -2.0f, 0.0f});
  auto& c = fx.make("Control").add<ControlGeneralJuego>();
  fx.frames(1);
  EXPECT_EQ(c.Torvund->name(), "PlayerMoto");
  EXPECT_FLOAT_EQ(c.Checkpoint.x, 7.0f);
}

}  // namespace
}  // namespace torvund::testing::game_state
