// The score tally on the game's "PantallaVictoria 1" panel, frame by frame: the three
// counting phases and their timing, the continues every 101 bonus points, acceptance (when it
// is taken, what it hands over, once), the overlay gate, the labels, the appearance animation
// revealing the numbers, and the stage-end trigger that puts the panel up once.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/ui/canvas_group.hpp"
#include "tests/ui/screens_fixture.hpp"
#include "ui/control_victory_screen.hpp"
#include "ui/llamado_panel_puntuacion.hpp"

namespace torvund::testing::screens {
namespace {

constexpr const char* kPanel = "PantallaVictoria 1(Clone)";

// A stage whose running score, stage bonus and souls are set, with the victory panel copied
// under the canvas: the next frame is the panel's first.
class Tally {
 public:
  Tally(int score, int bonus, int souls, int language = 0) {
    st.settings().set_int("Language", language);
    st.frames(1);
    ControlGeneralJuego::MyScore = score;
    ControlGeneralJuego::souls_collected = souls;
    st.frames(1);
    st.control().BonusCount = bonus;
    st.engine().instantiate_under(st.prefab("PantallaVictoria 1"), &st.object("Canvas"));
  }
  ControlVictoryScreen& panel() { return st.on<ControlVictoryScreen>(kPanel); }
  int total() { return panel().victory_score(); }
  void press() { press_button(st.engine(), "XboxMenu"); }
  // Runs panel frames until the panel's frame `n` (its first frame is 1).
  void run_to(int n) {
    while (frame_ < n) {
      st.frames(1);
      ++frame_;
    }
  }
  float fade() { return st.on<FadeIn>("FadeInScreen").fadeValue; }
  float data_alpha() { return st.on<CanvasGroup>("Data").alpha; }

  ScreensStage st;

 private:
  int frame_ = 0;
};

TEST(VictoryTally, ScoreThenAWaitThenBonusThenSoulsFrameByFrame) {
  Tally t(1000, 20, 3);
  struct Step {
    int frame;
    int total;
  };
  for (const Step s :
       {Step{1, 0}, Step{4, 0}, Step{5, 10}, Step{6, 20}, Step{104, 1000}, Step{105, 1000}, Step{400, 1000},
        Step{401, 1001}, Step{420, 1020}, Step{421, 1021}, Step{423, 1023}, Step{500, 1023}}) {
    t.run_to(s.frame);
    EXPECT_EQ(t.total(), s.total) << "frame " << s.frame;
  }
  EXPECT_EQ(t.st.plays(kPanel, "tally_tick"), 123) << "a tick on every counted frame";
  EXPECT_EQ(t.st.text_of("VScoreTotal"), "0001023");
  EXPECT_EQ(t.st.text_of("VBonus"), "0");
  EXPECT_EQ(t.st.text_of("VTime"), "0");
}

TEST(VictoryTally, AcceptedTotalBecomesTheScoreOfTheNextStage) {
  Tally t(1000, 20, 3);
  LifeSystem::lifeNumbers = 2;
  t.run_to(430);
  EXPECT_EQ(t.st.on<CanvasGroup>("StatusContainer").alpha, 0.0f) << "the status bar stays hidden";
  ASSERT_EQ(t.data_alpha(), 1.0f);
  t.press();
  t.run_to(431);
  EXPECT_TRUE(t.panel().accepted());
  EXPECT_EQ(ControlGeneralJuego::MyScore, 1023);
  EXPECT_EQ(ControlGeneralJuego::souls_collected, 0);
  t.run_to(432);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3) << "lives topped up";

  // Further presses are ignored: the overlay covers at its own rate, the numbers fade.
  // A second acceptance would start its own fade and hide a frame behind the first ones.
  t.press();
  t.run_to(462);
  EXPECT_FLOAT_EQ(t.fade(), 0.2f);
  EXPECT_FLOAT_EQ(t.data_alpha(), 0.8f);
  EXPECT_EQ(t.st.scene(), "screens_stage");
  t.run_to(550);
  EXPECT_EQ(t.st.scene(), "screens_stage") << "not before 2 s";
  t.run_to(551);
  EXPECT_EQ(t.st.scene(), "next_stage");
  EXPECT_EQ(ControlGeneralJuego::MyScore, 1023);
}

struct TotalCase {
  const char* name;
  friend std::ostream& operator<<(std::ostream& o, const TotalCase& c) { return o << c.name; }
  int score, bonus, souls;
  int total;
  int continues_earned;
  int ticks;
};

class VictoryTotals : public ::testing::TestWithParam<TotalCase> {};

TEST_P(VictoryTotals, ScoreRoundsUpToTensThenBonusAndSoulsAddOnePerFrame) {
  const TotalCase& c = GetParam();
  Tally t(c.score, c.bonus, c.souls);
  t.run_to(900);
  EXPECT_EQ(t.total(), c.total);
  EXPECT_EQ(ControlGeneralJuego::ContinuesNum, 3 + c.continues_earned);
  EXPECT_EQ(t.st.plays(kPanel, "tally_tick"), c.ticks);
  t.press();
  t.run_to(901);
  EXPECT_EQ(ControlGeneralJuego::MyScore, c.total);
}

INSTANTIATE_TEST_SUITE_P(Cases, VictoryTotals,
                         ::testing::Values(TotalCase{"Stage", 1000, 20, 3, 1023, 0, 123},
                                           TotalCase{"ScoreNotAMultipleOfTen", 1005, 0, 0, 1010, 0, 101},
                                           TotalCase{"BonusOf250", 0, 250, 0, 250, 2, 250},
                                           TotalCase{"BonusOf101", 0, 101, 0, 101, 1, 101},
                                           TotalCase{"BonusOf100", 0, 100, 0, 100, 0, 100},
                                           TotalCase{"SoulsOnly", 0, 0, 7, 7, 0, 7},
                                           TotalCase{"AllZero", 0, 0, 0, 0, 0, 0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// With no score the bonus starts on the 301st frame: the 101st point on frame 401, the 202nd
// on frame 502.
TEST(VictoryTally, ContinuesComeAtTheHundredAndFirstAndTwoHundredAndSecondBonusPoint) {
  Tally t(0, 250, 0);
  struct Step {
    int frame;
    int continues;
  };
  for (const Step s : {Step{300, 3}, Step{400, 3}, Step{401, 4}, Step{501, 4}, Step{502, 5}, Step{700, 5}}) {
    t.run_to(s.frame);
    EXPECT_EQ(ControlGeneralJuego::ContinuesNum, s.continues) << "frame " << s.frame;
  }
}

struct PressCase {
  const char* name;
  friend std::ostream& operator<<(std::ostream& o, const PressCase& c) { return o << c.name; }
  int frame;
  bool accepted;
  int score;  // the running score handed on
};

class VictoryAcceptance : public ::testing::TestWithParam<PressCase> {};

// Score 1000, bonus 20, souls 3: the score counts on frames 5..104, the bonus from 401.
TEST_P(VictoryAcceptance, TakenOnlyOnAFrameThatCountsNothingOnceTheScoreIsCounted) {
  const PressCase& c = GetParam();
  Tally t(1000, 20, 3);
  t.run_to(c.frame - 1);
  t.press();
  t.run_to(c.frame);
  EXPECT_EQ(t.panel().accepted(), c.accepted);
  if (c.accepted) {
    EXPECT_EQ(ControlGeneralJuego::MyScore, c.score);
    t.run_to(c.frame + 121);
    EXPECT_EQ(t.st.scene(), "next_stage");
    EXPECT_EQ(ControlGeneralJuego::MyScore, c.score) << "nothing counted after acceptance is handed on";
    EXPECT_EQ(ControlGeneralJuego::souls_collected, 0);
  } else {
    EXPECT_EQ(ControlGeneralJuego::MyScore, 1000);
    t.run_to(430);
    EXPECT_EQ(t.total(), 1023) << "the count goes on";
    t.press();
    t.run_to(431);
    EXPECT_TRUE(t.panel().accepted());
    EXPECT_EQ(ControlGeneralJuego::MyScore, 1023);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VictoryAcceptance,
    ::testing::Values(PressCase{"FirstFrame", 1, false, 0}, PressCase{"BeforeTheScorePhase", 4, false, 0},
                      PressCase{"WhileScoreCounts", 50, false, 0}, PressCase{"LastScoreFrame", 104, false, 0},
                      PressCase{"RightAfterTheScore", 105, true, 1000}, PressCase{"DuringTheWait", 200, true, 1000},
                      PressCase{"WhileBonusCounts", 410, false, 0}, PressCase{"WhileSoulsCount", 422, false, 0},
                      PressCase{"AllCounted", 424, true, 1023}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(VictoryTally, NothingToCountIsAcceptedOnTheFirstFrame) {
  Tally t(0, 0, 0);
  t.press();
  t.run_to(1);
  EXPECT_TRUE(t.panel().accepted());
  EXPECT_EQ(t.st.plays(kPanel, "tally_tick"), 0);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 0);
}

TEST(VictoryTally, CountingWaitsForAFullyClearOverlay) {
  Tally t(1000, 0, 0);
  t.st.on<FadeIn>("FadeInScreen").fadeValue = 0.0001f;
  t.run_to(60);
  EXPECT_EQ(t.total(), 0);
  t.press();
  t.run_to(61);
  EXPECT_FALSE(t.panel().accepted()) << "no acceptance either";
  t.st.on<FadeIn>("FadeInScreen").fadeValue = 0.0f;
  t.run_to(62);
  EXPECT_EQ(t.total(), 10) << "the frame counter ran on meanwhile";
}

TEST(VictoryTally, StatusBarHiddenAndNumbersRevealedByTheAppearance) {
  Tally t(0, 0, 0);
  t.run_to(1);
  EXPECT_EQ(t.st.on<CanvasGroup>("StatusContainer").alpha, 0.0f);
  EXPECT_EQ(t.data_alpha(), 0.0f);
  t.run_to(30);
  EXPECT_EQ(t.data_alpha(), 0.0f);
  t.run_to(31);
  EXPECT_EQ(t.data_alpha(), 1.0f) << "the appearance ends half a second in";
}

TEST(VictoryTally, LabelsByTheStoredLanguage) {
  struct Case {
    int language;
    std::vector<std::string> labels;  // title, score, bonus, souls, prompt
  };
  const Case cases[] = {
      {0, {"QUARTER CLEARED!", "CURRENT SCORE:", "BONUS:", "SOULS:", "Press Enter to continue"}},
      {1, {"CUADRANTE LIBRE!", "PUNTAJE ACTUAL:", "BONO:", "ALMAS:", "Presiona Intro para continuar"}},
      {2, {"t", "s", "b", "a", "p"}},
  };
  const char* names[] = {"Titulo", "ScoreTitle", "BonusTitle", "TimeTitle", "Legend_PressButton"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Tally t(0, 0, 0, c.language);
    const char* marks[] = {"t", "s", "b", "a", "p"};
    for (int i = 0; i < 5; ++i) t.st.on<Text>(names[i]).text = marks[i];
    t.run_to(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.st.text_of(names[i]), c.labels[static_cast<std::size_t>(i)]) << names[i];
  }
}

// The trigger at the stage's end, touched by a hero with two colliders (both begin their
// contact in the same step) after a crate that is not a player. The panel goes under the
// trigger's canvas, or, when a map could not point it at one, under the stage's "Canvas".
class StageEnd : public ::testing::TestWithParam<bool> {};

TEST_P(StageEnd, FirstPlayerContactPutsUpOnePanelAndRemovesTheTrigger) {
  ScreensStage st;
  st.frames(1);
  Engine& e = st.engine();
  SceneObject& end = *e.instantiate(st.prefab("StageEnd"), {2.0f, -0.9f, 0.0f});
  end.get<LlamadoPanelPuntuacion>()->canvas = GetParam() ? &st.object("Canvas") : nullptr;

  SceneObject& crate = e.world().create("Crate");
  crate.set_position({2.0f, 4.0f, 0.0f});
  crate.add<Body>();
  crate.add<BoxCollider>(Vec2{0.5f, 0.5f});
  st.frames(40);
  ASSERT_EQ(st.count(kPanel), 0) << "only objects tagged Player call the panel";

  SceneObject& hero = st.object("Torvund_player");
  hero.add<BoxCollider>(Vec2{0.6f, 0.6f}, false, Vec2{0.0f, 0.3f});
  for (int f = 0; f < 120 && st.count(kPanel) == 0; ++f) {
    hero.get<Body>()->set_velocity({4.0f, 0.0f});
    st.frames(1);
  }
  st.frames(2);
  EXPECT_EQ(st.count(kPanel), 1);
  EXPECT_EQ(st.object(kPanel).parent(), &st.object("Canvas"));
  EXPECT_EQ(st.count("StageEnd(Clone)"), 0);
}

INSTANTIATE_TEST_SUITE_P(CanvasSetOrNot, StageEnd, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "CanvasSet" : "CanvasLookedUp"; });

}  // namespace
}  // namespace torvund::testing::screens
