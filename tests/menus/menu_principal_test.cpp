// The title menu on a scene of its own, frame by frame.
#include "ui/menu_principal.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_state/control_general_juego.hpp"
#include "game_state/game_settings.hpp"
#include "game_state/life_system.hpp"
#include "pickups/cristal_system.hpp"
#include "tests/menus/menu_fixture.hpp"

namespace torvund::testing::menus {
namespace {

// gtest builds a new fixture for each test, so each test has its own folder; the stages a test
// makes in a loop share it.
class TitleMenu : public ::testing::Test {
 protected:
  MenuFolder folder;
};

MenuPrincipal& menu_of(const MenuStage& s) { return s.on<MenuPrincipal>("Cursor"); }

// Seven digits is a least width, not a limit: 10000000 comes out whole as SCORE-10000000. Most
// pairs sit on either side of a power of ten, where the number of leading zeros changes.
TEST_F(TitleMenu, ScoresShowSevenDigitsWithLeadingZerosAtEveryBoundary) {
  struct Case {
    int high;
    int last;
    const char* hi_text;
    const char* last_text;
  };
  const std::vector<Case> cases = {
      {1234, 0, "HI-0001234", "SCORE-0000000"},         {9, 10, "HI-0000009", "SCORE-0000010"},
      {99, 100, "HI-0000099", "SCORE-0000100"},         {999, 1000, "HI-0000999", "SCORE-0001000"},
      {9999, 10000, "HI-0009999", "SCORE-0010000"},     {99999, 100000, "HI-0099999", "SCORE-0100000"},
      {999999, 1000000, "HI-0999999", "SCORE-1000000"}, {9999999, 10000000, "HI-9999999", "SCORE-10000000"},
      {123456789, 1, "HI-123456789", "SCORE-0000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hi_text);
    // Each case needs a new stage, since the menu reads the scores once, on its first frame; they
    // have to be stored before that frame runs.
    MenuStage stage(folder, kTitleIndex);
    write_setting(stage.engine(), kHighScoreSetting, c.high);
    write_setting(stage.engine(), kLastScoreSetting, c.last);
    stage.frames(1);
    EXPECT_EQ(stage.text_of("HiScore"), c.hi_text);
    EXPECT_EQ(stage.text_of("Last"), c.last_text);
    // Read once: a score stored later is not shown on this visit.
    write_setting(stage.engine(), kHighScoreSetting, 5);
    stage.frames(1);
    EXPECT_EQ(stage.text_of("HiScore"), c.hi_text);
  }
}

// Input given before a frame, and what the menu shows after it.
struct Step {
  // Counted from the stage's start, beginning at 1, and rising from step to step.
  int frame;
  std::function<void(Engine&)> input;
  int selected;
  // A running total since the stage began, not the sounds of this step alone.
  int selection_sounds;
};

TEST_F(TitleMenu, SelectionMovesAtMostEveryHalfSecondWithStickAndKeys) {
  auto none = [](Engine&) {};
  // A stick value stays until the next one is set, so one step can hold it over many frames; -1 is
  // down.
  auto stick = [](float v) { return [v](Engine& e) { set_axis(e, "XboxLeftStickVertical", v); }; };
  auto key = [](const char* k) { return [k](Engine& e) { press_key(e, k); }; };
  struct Scenario {
    const char* what;
    std::vector<Step> steps;
  };
  // In the first row the stick takes entry 1 on frame 1 and stays down. Frame 30 is too early for
  // a second sound; by frame 32 the half second is over, and the count goes to 2 while the
  // selection stays clamped at the last entry.
  const std::vector<Scenario> scenarios = {
      {"stick held down moves at once, then only sounds every half second",
       {{1, stick(-1.0f), 1, 1}, {30, none, 1, 1}, {32, none, 1, 2}, {59, none, 1, 2}, {64, none, 1, 3}}},
      {"stick held up at the first entry stays there but still sounds", {{1, stick(1.0f), 0, 1}, {32, none, 0, 2}}},
      {"a stick inside the dead band does nothing", {{1, stick(-0.1f), 0, 0}, {5, stick(0.1f), 0, 0}}},
      {"a key press within half a second of a move is ignored",
       {{1, key("DownArrow"), 1, 1}, {11, key("UpArrow"), 1, 1}, {40, key("UpArrow"), 0, 2}}},
      {"a key press right after a stick move is ignored, later one counts",
       {{1, stick(-1.0f), 1, 1}, {2, stick(0.0f), 1, 1}, {20, key("UpArrow"), 1, 1}, {50, key("UpArrow"), 0, 2}}},
      {"down below the last entry is clamped", {{1, key("DownArrow"), 1, 1}, {40, key("DownArrow"), 1, 2}}},
  };
  for (const Scenario& sc : scenarios) {
    SCOPED_TRACE(sc.what);
    MenuStage stage(folder, kTitleIndex);
    int frame = 0;
    for (const Step& step : sc.steps) {
      // Runs up to the frame before the step, so the input falls just ahead of its own frame: from
      // frame 1 to 30 that is 28 frames, then one with the input.
      stage.frames(step.frame - 1 - frame);
      step.input(stage.engine());
      stage.frames(1);
      frame = step.frame;
      EXPECT_EQ(menu_of(stage).selectedIndex, step.selected) << "frame " << frame;
      EXPECT_EQ(stage.plays("FX", "jump"), step.selection_sounds) << "frame " << frame;
    }
  }
}

TEST_F(TitleMenu, CursorReachesTheNewEntryOneFrameAfterTheSelectionChanges) {
  MenuStage stage(folder, kTitleIndex);
  SceneObject& cursor = stage.object("Cursor");
  stage.frames(1);
  EXPECT_FLOAT_EQ(cursor.local_position().y, 0.0f) << "the first frame places it at the initial height";
  stage.frames(1);
  EXPECT_FLOAT_EQ(cursor.local_position().y, MenuPrincipal::kStartHeight);
  EXPECT_FLOAT_EQ(cursor.local_position().x, -2.5f);

  press_key(stage.engine(), "DownArrow");
  stage.frames(1);
  EXPECT_EQ(menu_of(stage).selectedIndex, 1);
  // itemSelected changes within the frame of the key press, but the cursor was placed from the old
  // value in that frame, so the two differ until the next one.
  EXPECT_FLOAT_EQ(menu_of(stage).itemSelected, MenuPrincipal::kOptionsHeight);
  EXPECT_FLOAT_EQ(cursor.local_position().y, MenuPrincipal::kStartHeight) << "still at the old entry";
  stage.frames(1);
  EXPECT_FLOAT_EQ(cursor.local_position().y, MenuPrincipal::kOptionsHeight);
  EXPECT_FLOAT_EQ(cursor.local_position().x, -2.5f);
}

TEST_F(TitleMenu, ConfirmingTwiceResetsTwiceAndLoadsTwoSecondsAfterTheFirst) {
  MenuStage stage(folder, kTitleIndex);
  // Values a new game does not start with, so that a reset shows. Called again before the second
  // confirmation, it tells a second reset from what the first one left.
  auto spoil = [] {
    LifeSystem::lifeNumbers = 1;
    CristalSystem::Cristales = 2;
    ControlGeneralJuego::MyScore = 500;
  };
  ControlGeneralJuego::ContinuesNum = 1;
  ControlGeneralJuego::souls_collected = 4;
  ControlGeneralJuego::P2_activated = true;
  ControlGeneralJuego::secretFloor = true;
  spoil();
  stage.frames(1);
  press_key(stage.engine(), "Space");
  stage.frames(1);  // the first confirmation's frame
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  EXPECT_EQ(CristalSystem::Cristales, 0);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 0);
  spoil();
  stage.frames(29);
  press_button(stage.engine(), "XboxMenu");
  stage.frames(1);  // 30 frames after the first
  EXPECT_EQ(LifeSystem::lifeNumbers, 3) << "the second confirmation resets again";
  EXPECT_EQ(CristalSystem::Cristales, 0);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 0);
  EXPECT_EQ(stage.plays("FX", "coin"), 2);
  // Only the new-game counters are the title's to reset.
  EXPECT_EQ(ControlGeneralJuego::ContinuesNum, 1);
  EXPECT_EQ(ControlGeneralJuego::souls_collected, 4);
  EXPECT_TRUE(ControlGeneralJuego::P2_activated);
  EXPECT_TRUE(ControlGeneralJuego::secretFloor);

  // 30 + 89 = 119. A wait begun anew by the second confirmation would end at frame 150, so the
  // load one frame from here shows that the first one's wait goes on undisturbed.
  stage.frames(89);  // 119 frames after the first confirmation
  EXPECT_EQ(stage.index(), kTitleIndex);
  stage.frames(1);
  EXPECT_EQ(stage.index(), kTitleIndex + 1) << "two seconds after the first confirmation";
}

TEST_F(TitleMenu, OptionsEntryBlinksAndOpensTheOptionsWithoutResetting) {
  MenuStage stage(folder, kTitleIndex);
  LifeSystem::lifeNumbers = 1;
  ControlGeneralJuego::MyScore = 70;
  stage.frames(100);  // past the entries' own opening blink
  press_key(stage.engine(), "DownArrow");
  stage.frames(1);
  press_key(stage.engine(), "Space");
  stage.frames(1);
  EXPECT_EQ(stage.plays("FX", "coin"), 1);
  // 0.1 s is 6 frames and 0.2 s is 12, so the 8th frame after the confirmation falls early in the
  // hidden stretch; the Start text must not blink along.
  stage.frames(8);  // 0.1 s shown, then 0.2 s hidden
  EXPECT_FALSE(stage.on<Text>("Options").enabled());
  EXPECT_TRUE(stage.on<Text>("Start").enabled());
  stage.frames(111);  // 119 frames after the confirmation
  EXPECT_EQ(stage.index(), kTitleIndex);
  stage.frames(1);
  EXPECT_EQ(stage.index(), kOptionsIndex);
  // Confirming the start entry would put these at 3 and 0; the options entry leaves them as they
  // were.
  EXPECT_EQ(LifeSystem::lifeNumbers, 1);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 70);
}

TEST_F(TitleMenu, EntryTextsFollowTheStoredLanguageOnlyForEnglishAndSpanish) {
  struct Case {
    int language;
    const char* start;
    const char* options;
  };
  // 0 is English and 1 is Spanish; the other numbers tried, -1 among them, leave the texts the
  // scene came with, while lang_number still takes the stored value.
  for (const Case& c :
       {Case{0, "START", "OPTIONS"}, Case{1, "Comenzar", "Opciones"}, Case{2, "scene start", "scene options"},
        Case{5, "scene start", "scene options"}, Case{-1, "scene start", "scene options"}}) {
    SCOPED_TRACE(c.language);
    MenuStage stage(folder, kTitleIndex);
    write_setting(stage.engine(), kLanguageSetting, c.language);
    stage.frames(2);
    EXPECT_EQ(stage.text_of("Start"), c.start);
    EXPECT_EQ(stage.text_of("Options"), c.options);
    EXPECT_EQ(menu_of(stage).lang_number, c.language);
  }
}

TEST_F(TitleMenu, EscapeQuitsOnADesktopOnly) {
  struct Case {
    DeviceKind device;
    bool quits;
  };
  for (const Case& c :
       {Case{DeviceKind::desktop, true}, Case{DeviceKind::handheld, false}, Case{DeviceKind::console, false}}) {
    SCOPED_TRACE(std::string(device_kind_name(c.device)));
    MenuStage stage(folder, kTitleIndex, c.device);
    stage.frames(1);
    press_key(stage.engine(), "Escape");
    stage.frames(1);
    // Quitting is a request the engine records, so the stage can still be asked afterwards; the
    // coin sounds only where Escape counts.
    EXPECT_EQ(stage.engine().quit_requested(), c.quits);
    EXPECT_EQ(stage.plays("FX", "coin"), c.quits ? 1 : 0);
    EXPECT_EQ(stage.index(), kTitleIndex);
  }
}

}  // namespace
}  // namespace torvund::testing::menus
