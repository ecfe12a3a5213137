// The options menu on a scene of its own, frame by frame, with a settings store and the
// engine's mixer.
#include "ui/menu_options.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_state/game_settings.hpp"
#include "platform/audio/audio_system.hpp"
#include "tests/ui/menu_fixture.hpp"

namespace torvund::testing::menus {
namespace {

// Every test here drives the menu in the same order: stored settings are written before the first
// frame, which reads them, and one frame passes before the menu is touched. A selection set
// directly gets a further frame before any input. selectedIndex counts the entries from 0: gender,
// language, volume, reset, return.
class OptionsMenu : public ::testing::Test {
 protected:
  MenuOptions& menu(const MenuStage& s) const { return s.on<MenuOptions>("Menu"); }
  // The level in decibels that the mixer holds for the game group, not the stored setting, so a
  // test can tell a volume that was applied from one merely saved. The parameter is dereferenced
  // unchecked and so has to exist in the mixer.
  float game_volume(const MenuStage& s) const {
    return *s.engine().service<AudioSystem>().mixer().parameter(AudioMixer::kGameGroup);
  }
  // A fixture member, so it outlives the stages that the table tests build one after another, one
  // per case.
  MenuFolder folder;
};

// Five entries, 0 to 4, wrap at both ends. On the stick a negative value moves down and a positive
// one up; 0.02 already counts as a push while 0.005 does not, so the dead zone ends somewhere
// between them.
TEST_F(OptionsMenu, SelectionWrapsAroundBothWaysAndTheCursorFollowsAFrameLater) {
  struct Case {
    int from;
    std::function<void(Engine&)> input;
    int to;
  };
  const std::vector<Case> cases = {
      {4, [](Engine& e) { press_key(e, "DownArrow"); }, 0},
      {0, [](Engine& e) { press_key(e, "UpArrow"); }, 4},
      {4, [](Engine& e) { set_axis(e, "XboxLeftStickVertical", -0.5f); }, 0},
      {0, [](Engine& e) { set_axis(e, "XboxLeftStickVertical", 0.02f); }, 4},
      {2, [](Engine& e) { press_key(e, "DownArrow"); }, 3},
      {1, [](Engine& e) { set_axis(e, "XboxLeftStickVertical", 0.005f); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    MenuStage stage(folder, kOptionsIndex);
    stage.frames(1);
    menu(stage).selectedIndex = c.from;
    // Lets the cursor settle on the starting entry. Without this frame the check for a cursor one
    // frame behind would compare against the height of an earlier selection.
    stage.frames(1);
    c.input(stage.engine());
    stage.frames(1);
    EXPECT_EQ(menu(stage).selectedIndex, c.to);
    // For 4 to 0, itemSelected is already kHeights[0] in the frame of the press while the cursor
    // still stands at kHeights[4]; the next frame brings it to kHeights[0].
    EXPECT_FLOAT_EQ(menu(stage).itemSelected, MenuOptions::kHeights[c.to]);
    SceneObject& cursor = stage.object("Cursor");
    EXPECT_FLOAT_EQ(cursor.local_position().y, MenuOptions::kHeights[c.from]) << "a frame behind";
    stage.frames(1);
    EXPECT_FLOAT_EQ(cursor.local_position().y, MenuOptions::kHeights[c.to]);
    EXPECT_FLOAT_EQ(cursor.local_position().x, MenuOptions::kCursorX);
  }
}

// Steps are clamped to -80 through 0: from -10 a step right would give 10 and stops at 0, and a
// step left gives -30. The text knows the levels 0, -20, -40, -60 and -80, as 100% down to 0% in
// quarters, so at -30 the text set in the scene stays.
TEST_F(OptionsMenu, VolumeStepsTwentyDecibelsWithinItsBoundsAndIsAppliedAndStored) {
  struct Case {
    float stored;
    std::function<void(Engine&)> input;
    float expected;
    const char* text;  // the volume text a frame later
  };
  auto right = [](Engine& e) { press_key(e, "RightArrow"); };
  auto left = [](Engine& e) { press_key(e, "LeftArrow"); };
  const std::vector<Case> cases = {
      {0.0f, right, 0.0f, "100%"},
      {-80.0f, left, -80.0f, "0%"},
      {-20.0f, right, 0.0f, "100%"},
      {-10.0f, right, 0.0f, "100%"},
      {-10.0f, left, -30.0f, "scene Volume"},
      {-40.0f, left, -60.0f, "25%"},
      {-60.0f, [](Engine& e) { set_axis(e, "XboxLeftStickHorizontal", 0.3f); }, -40.0f, "50%"},
      // Both ways in one frame: the first change moves the cool-down, the second waits.
      {-40.0f,
       [](Engine& e) {
         // The stick asks for right and the key for left. The result of -20 from -40 shows that
         // right is taken and left is refused; were both applied, the volume would end where it
         // began.
         set_axis(e, "XboxLeftStickHorizontal", 1.0f);
         press_key(e, "LeftArrow");
       },
       -20.0f, "75%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.expected));
    MenuStage stage(folder, kOptionsIndex);
    write_setting(stage.engine(), kVolumeSetting, c.stored);
    stage.frames(1);
    EXPECT_FLOAT_EQ(game_volume(stage), c.stored) << "applied on the first frame";
    menu(stage).selectedIndex = 2;
    stage.frames(1);
    c.input(stage.engine());
    stage.frames(1);
    EXPECT_FLOAT_EQ(menu(stage).mvola, c.expected);
    EXPECT_FLOAT_EQ(game_volume(stage), c.expected);
    EXPECT_FLOAT_EQ(read_setting(stage.engine(), kVolumeSetting), c.expected);
    // One sound per accepted press, also at a bound where the value stays put, as in the cases 0
    // to 0 and -80 to -80.
    EXPECT_EQ(stage.plays("FX", "jump"), 1);
    stage.frames(1);
    EXPECT_EQ(stage.text_of("Volume"), c.text);
  }
}

// The button stays down throughout, so each further toggle comes from the cool-down running out,
// not from a new press. At sixty frames a second half a second is 30 frames.
TEST_F(OptionsMenu, HoldingTheButtonOnGenderTogglesEveryHalfSecond) {
  MenuStage stage(folder, kOptionsIndex);
  stage.frames(1);
  EXPECT_EQ(stage.text_of("Gender"), "M");
  hold_button(stage.engine(), "XboxA", true);
  // Frame of the first toggle, then what the store holds n frames later.
  stage.frames(1);
  EXPECT_EQ(read_setting(stage.engine(), kGenderSetting), 1);
  EXPECT_EQ(stage.text_of("Gender"), "F");
  EXPECT_EQ(menu(stage).Gender, "F");
  // A checkpoint: frames counted from the first toggle, the gender then stored, and the running
  // total of sounds, the first toggle's included.
  struct Later {
    int frames;
    int stored;
    int sounds;
  };
  int done = 0;
  // The points lie on either side of each toggle with a little slack for rounding: nothing at 29,
  // the second toggle by 31, still the same at 59, the third by 64.
  for (const Later& l : {Later{29, 1, 1}, Later{31, 0, 2}, Later{59, 0, 2}, Later{64, 1, 3}}) {
    // The counts are measured from the first toggle, so only the difference is run: 29, then 2, 28
    // and 5 frames.
    stage.frames(l.frames - done);
    done = l.frames;
    EXPECT_EQ(read_setting(stage.engine(), kGenderSetting), l.stored) << l.frames << " frames later";
    EXPECT_EQ(stage.plays("FX", "jump"), l.sounds) << l.frames << " frames later";
  }
  EXPECT_EQ(stage.text_of("Gender"), "F");
}

// Only 0 (M) and 1 (F) have a text and a counterpart to toggle to. With 3 stored the scene's own
// text stays, and a confirmation changes nothing and makes no sound.
TEST_F(OptionsMenu, AStoredGenderOffItsSetIsNeitherToggledNorShown) {
  MenuStage stage(folder, kOptionsIndex);
  write_setting(stage.engine(), kGenderSetting, 3);
  stage.frames(1);
  EXPECT_EQ(stage.text_of("Gender"), "scene Gender");
  press_key(stage.engine(), "Space");
  stage.frames(1);
  EXPECT_EQ(read_setting(stage.engine(), kGenderSetting), 3);
  EXPECT_EQ(stage.text_of("Gender"), "scene Gender");
  EXPECT_EQ(stage.plays("FX", "jump"), 0);
  // The refused confirmation still holds the next input off for half a second.
  press_key(stage.engine(), "DownArrow");
  stage.frames(1);
  EXPECT_EQ(menu(stage).selectedIndex, 0);
}

// Unlike the gender toggle, the reset entry is not held back by the half-second cool-down: the
// press sounds once and the five held frames right after it sound five times more, six in all.
TEST_F(OptionsMenu, ResetStoresTenThousandAndZeroAndRepeatsEveryFrameWhileHeld) {
  MenuStage stage(folder, kOptionsIndex);
  write_setting(stage.engine(), kHighScoreSetting, 52000);
  write_setting(stage.engine(), kLastScoreSetting, 1234);
  stage.frames(1);
  menu(stage).selectedIndex = 3;
  stage.frames(1);
  press_key(stage.engine(), "Space");
  stage.frames(1);
  EXPECT_EQ(read_setting(stage.engine(), kHighScoreSetting), MenuOptions::kResetHighScore);
  EXPECT_EQ(read_setting(stage.engine(), kLastScoreSetting), 0);
  EXPECT_EQ(stage.plays("FX", "jump"), 1);
  hold_button(stage.engine(), "XboxA", true);
  stage.frames(5);
  EXPECT_EQ(stage.plays("FX", "jump"), 6) << "held: once a frame";
  EXPECT_EQ(read_setting(stage.engine(), kHighScoreSetting), MenuOptions::kResetHighScore);
}

// Nothing is written beforehand, so these are the defaults.
TEST_F(OptionsMenu, AFreshStoreShowsFullVolumeMaleAndEnglish) {
  MenuStage stage(folder, kOptionsIndex);
  stage.frames(1);
  EXPECT_EQ(stage.text_of("Volume"), "100%");
  EXPECT_EQ(stage.text_of("Gender"), "M");
  EXPECT_EQ(stage.text_of("Language"), "English");
  EXPECT_EQ(stage.text_of("Title"), "Options");
  EXPECT_EQ(stage.text_of("GenderLabel"), "Gender: ");
  EXPECT_EQ(stage.text_of("LanguageLabel"), "Language: ");
  EXPECT_EQ(stage.text_of("VolumeLabel"), "Volume: ");
  EXPECT_EQ(stage.text_of("ResetLabel"), "Reset Score");
  EXPECT_EQ(stage.text_of("ReturnLabel"), "Return");
  EXPECT_FLOAT_EQ(game_volume(stage), 0.0f);
  // The test wrote no language, so the key is there because the default was saved during the first
  // frame.
  EXPECT_TRUE(stage.settings().has_key("Language"));
  EXPECT_EQ(read_setting(stage.engine(), kLanguageSetting), 0);
}

// The store and every label change in the frame of the press going from 0 to 1. Going past the
// last language takes two frames: lang_number returns to 0 first, and the store and the text
// follow.
TEST_F(OptionsMenu, LanguageSwitchesToSpanishAtOnceAndBackToEnglishOnTheNextFrame) {
  MenuStage stage(folder, kOptionsIndex);
  stage.frames(1);
  menu(stage).selectedIndex = 1;
  stage.frames(1);
  press_key(stage.engine(), "Space");
  stage.frames(1);
  EXPECT_EQ(read_setting(stage.engine(), kLanguageSetting), 1);
  EXPECT_EQ(stage.text_of("Language"), "Spanish");
  EXPECT_EQ(stage.text_of("Title"), "Opciones");
  EXPECT_EQ(stage.text_of("GenderLabel"), "Genero: ");
  EXPECT_EQ(stage.text_of("LanguageLabel"), "Lenguaje: ");
  EXPECT_EQ(stage.text_of("VolumeLabel"), "Volumen: ");
  EXPECT_EQ(stage.text_of("ResetLabel"), "Reiniciar Score");
  EXPECT_EQ(stage.text_of("ReturnLabel"), "Salir");
  // Waits out the half-second cool-down; a press made sooner would be ignored.
  stage.frames(30);
  press_key(stage.engine(), "Space");
  stage.frames(1);
  EXPECT_EQ(read_setting(stage.engine(), kLanguageSetting), 1) << "past Spanish: nothing stored this frame";
  EXPECT_EQ(stage.text_of("Language"), "Spanish");
  EXPECT_EQ(menu(stage).lang_number, 0);
  stage.frames(1);
  EXPECT_EQ(read_setting(stage.engine(), kLanguageSetting), 0);
  EXPECT_EQ(stage.text_of("Language"), "English");
}

// A number above the set comes back as the first language and one below it as the last: 2 and 5
// settle on 0, -1 on 1. The first frame leaves both the store and the scene's text untouched.
TEST_F(OptionsMenu, StoredLanguagesOffTheSetShowTheSceneFirstAndAreBroughtBackAFrameLater) {
  struct Case {
    int stored;
    const char* first;  // the language text after the first frame
    int settled;        // stored after the second
    const char* second;
  };
  for (const Case& c :
       {Case{0, "English", 0, "English"}, Case{1, "Spanish", 1, "Spanish"}, Case{2, "scene Language", 0, "English"},
        Case{5, "scene Language", 0, "English"}, Case{-1, "scene Language", 1, "Spanish"}}) {
    SCOPED_TRACE(c.stored);
    MenuStage stage(folder, kOptionsIndex);
    write_setting(stage.engine(), kLanguageSetting, c.stored);
    stage.frames(1);
    EXPECT_EQ(stage.text_of("Language"), c.first);
    EXPECT_EQ(read_setting(stage.engine(), kLanguageSetting), c.stored);
    stage.frames(1);
    EXPECT_EQ(stage.text_of("Language"), c.second);
    EXPECT_EQ(read_setting(stage.engine(), kLanguageSetting), c.settled);
  }
}

TEST_F(OptionsMenu, ReturnLoadsTheTitleAtOnceWithTheVolumeApplied) {
  MenuStage stage(folder, kOptionsIndex);
  write_setting(stage.engine(), kVolumeSetting, -40.0f);
  stage.frames(1);
  menu(stage).selectedIndex = 4;
  stage.frames(1);
  // The first frame already applied -40. Moving the mixer away from it makes the final check prove
  // that leaving applies the stored volume again.
  stage.engine().service<AudioSystem>().mixer().set_parameter(AudioMixer::kGameGroup, 0.0f);
  press_button(stage.engine(), "XboxA");
  stage.frames(1);
  EXPECT_EQ(stage.index(), kTitleIndex);
  EXPECT_FLOAT_EQ(game_volume(stage), -40.0f);
  EXPECT_EQ(stage.plays("FX", "coin"), 1);
}

TEST_F(OptionsMenu, EscapeOrBLeavesThirtyOneScenesBackAfterTwoSeconds) {
  struct Case {
    const char* what;
    std::function<void(Engine&)> input;
  };
  for (const Case& c : {Case{"Escape", [](Engine& e) { press_key(e, "Escape"); }},
                        Case{"XboxB", [](Engine& e) { press_button(e, "XboxB"); }}}) {
    SCOPED_TRACE(c.what);
    MenuStage stage(folder, kOptionsIndex);
    write_setting(stage.engine(), kVolumeSetting, -60.0f);
    stage.frames(1);
    c.input(stage.engine());
    stage.frames(1);
    EXPECT_EQ(stage.plays("FX", "coin"), 1);
    // Cambio holds the index of the scene to load, set in the frame of the press although the load
    // itself comes two seconds later.
    EXPECT_EQ(menu(stage).Cambio, kOptionsIndex - 31);
    // Set after the press has been handled, so the -60 found at the end must have been applied
    // during the wait or on leaving, not by the press.
    stage.engine().service<AudioSystem>().mixer().set_parameter(AudioMixer::kGameGroup, 0.0f);
    // The frame of the press is not counted: after 119 more the options are still up, and the
    // 120th, two seconds at sixty a second, changes the scene.
    stage.frames(119);
    EXPECT_EQ(stage.index(), kOptionsIndex);
    stage.frames(1);
    EXPECT_EQ(stage.index(), kControlsIndex);
    EXPECT_FLOAT_EQ(game_volume(stage), -60.0f) << "applied as the menu is left";
  }
}

TEST_F(OptionsMenu, EscapeWithinHalfASecondOfAMoveIsIgnored) {
  MenuStage stage(folder, kOptionsIndex);
  stage.frames(1);
  press_key(stage.engine(), "DownArrow");
  // Five frames are about 0.08 s, well inside the half second that the move holds further input
  // off.
  stage.frames(5);
  press_key(stage.engine(), "Escape");
  // Longer than the 120 frames a departure takes, so a press that was merely delayed would show up
  // as a scene change.
  stage.frames(200);
  EXPECT_EQ(stage.index(), kOptionsIndex);
  EXPECT_EQ(stage.plays("FX", "coin"), 0);
  EXPECT_EQ(stage.plays("FX", "menu_denied"), 1) << "the press held back is heard";
}

}  // namespace
}  // namespace torvund::testing::menus
