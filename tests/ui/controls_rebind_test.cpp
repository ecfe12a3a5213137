// Rebinding on the game's own controls screen, with the keyboard and with a pad, as a player
// does it: move to a row, confirm, press the new key or button.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_state/game_settings.hpp"
#include "platform/input/device_codes.hpp"
#include "platform/input/input_devices.hpp"
#include "platform/input/player_bindings.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"
#include "ui/rebind_controls.hpp"

namespace torvund::testing {
namespace {

// Bindings list pad buttons as plain ints, so the enum is cast for comparing.
constexpr int pad_code(GamepadButton b) { return static_cast<int>(b); }

// Rows count from 0 while the legend's texts count from 1: row 4 is shown in "Key5" and "Pad5",
// row 6 in "Key7".
constexpr int kJumpRow = 4;
constexpr int kMagicRow = 6;

class ControlsRebind : public ::testing::Test {
 protected:
  // A test may call start() again to play a restart: the stage and its engine are new, but the
  // player's folder stays, so whatever the earlier run saved there is found again.
  void SetUp() override { start(); }
  // A start of the game on the controls screen, the player's folder the test's own.
  void start(int language = 0) {
    stage_ = std::make_unique<Stage>(TempContent::game_content());
    // The folder and the language are set before the scene loads, so the screen's first frame
    // already has the player's bindings and words.
    stage_->engine().set_user_folder(player_.root());
    write_setting(stage_->engine(), kLanguageSetting, language);
    stage_->load("controls");
    stage_->frames(1);
  }
  Engine& e() { return stage_->engine(); }
  RebindControls& screen() { return stage_->on<RebindControls>("Legend"); }
  const Bindings& live() { return e().service<InputDevices>().bindings(); }
  std::vector<KeyChord> keys_of(const char* button) { return live().button(button)->keys; }

  // Queues the press and its release together; nothing happens until the caller runs a frame. Pad
  // 1 drives "XboxA", while pad 2 has its own "XboxA2".
  void pad_press(int pad, const std::string& button) {
    InputEvent down{InputEvent::Kind::pad_button, button, 1.0f};
    down.pad = pad;
    InputEvent up = down;
    up.value = 0.0f;
    e().input().queue(down);
    e().input().queue(up);
  }
  // Down the rows with the vertical axis until `row` is chosen.
  void go_to(int row) {
    set_axis(e(), "Vertical", -1.0f);
    // frames_until gives -1 when the row is not reached within 600 frames, and 0 or more
    // otherwise.
    ASSERT_GE(stage_->frames_until([&] { return screen().selected == row; }, 600), 0);
    // The axis is let go and a frame run, so the selection has stopped moving before the caller
    // confirms.
    set_axis(e(), "Vertical", 0.0f);
    stage_->frames(1);
  }
  // Confirms with Enter and presses `key`.
  void rebind_key(int row, const std::string& key) {
    go_to(row);
    // Confirming sends both the raw key and the named "Submit" button. The new key must wait for
    // the next frame, once the screen is waiting for it.
    press_key(e(), "Return");
    press_button(e(), "Submit");
    stage_->frames(1);
    ASSERT_TRUE(screen().waiting);
    press_key(e(), key);
    stage_->frames(1);
    ASSERT_FALSE(screen().waiting);
  }

  // Declared before the stage so that it is destroyed after it: the folder is still there while
  // the engine shuts down.
  TempContent player_;
  std::unique_ptr<Stage> stage_;
};

TEST_F(ControlsRebind, ANewKeyWorksAtOnceShowsInTheLegendAndOutlivesARestart) {
  EXPECT_EQ(stage_->text_of("Key5"), "Z / Space") << "the game's legend, as content wrote it";
  rebind_key(kJumpRow, "K");
  // The new key replaces the row's whole list: both Z and Space are gone, not just the first.
  EXPECT_EQ(keys_of("XboxA"), std::vector<KeyChord>{KeyChord{Key::k}});
  EXPECT_EQ(stage_->text_of("Key5"), "K");
  EXPECT_NE(stage_->text_of("RebindPrompt").find('K'), std::string::npos) << stage_->text_of("RebindPrompt");
  EXPECT_EQ(e().scenes().active_name(), "controls");

  // A new engine on the same folder, so K can only come from what the first run wrote there.
  start();
  EXPECT_EQ(keys_of("XboxA"), std::vector<KeyChord>{KeyChord{Key::k}}) << "read back from the file";
  EXPECT_EQ(stage_->text_of("Key5"), "K");
}

TEST_F(ControlsRebind, AKeyOfAnotherRowSwapsAndSaysSo) {
  // X belongs to the magic row. Jump takes it and magic gets Z, the first of jump's two keys;
  // Space is left with neither row.
  rebind_key(kJumpRow, "X");
  EXPECT_EQ(keys_of("XboxA"), std::vector<KeyChord>{KeyChord{Key::x}});
  EXPECT_EQ(keys_of("XboxX"), std::vector<KeyChord>{KeyChord{Key::z}});
  EXPECT_EQ(stage_->text_of("Key7"), "Z");
  EXPECT_NE(stage_->text_of("RebindPrompt").find("Magic"), std::string::npos) << stage_->text_of("RebindPrompt");
}

TEST_F(ControlsRebind, EscapeKeepsTheBindingAndStaysOnTheScreen) {
  go_to(kMagicRow);
  press_key(e(), "Return");
  press_button(e(), "Submit");
  stage_->frames(1);
  press_key(e(), "Escape");
  // Escape is sent as a key and as the back button "XboxB", and two frames are run so that a scene
  // change would have time to show.
  press_button(e(), "XboxB");
  stage_->frames(2);
  EXPECT_FALSE(screen().waiting);
  EXPECT_EQ(e().scenes().active_name(), "controls") << "the key went to the rebinding, not to the way back";
  EXPECT_EQ(keys_of("XboxX"), std::vector<KeyChord>{KeyChord{Key::x}});
}

TEST_F(ControlsRebind, EachPadOnItsOwnAndAResetBringsTheGamesBack) {
  go_to(kJumpRow);
  pad_press(1, "A");
  press_button(e(), "Submit");
  stage_->frames(1);
  ASSERT_TRUE(screen().waiting);
  // The pad that confirmed is the device being rebound, so only pad 1's list for jump may change;
  // pad 2 and the keyboard are checked below.
  EXPECT_EQ(screen().device, 1);
  pad_press(1, "LeftShoulder");
  stage_->frames(1);
  EXPECT_EQ(live().button("XboxA")->pad, std::vector<int>{pad_code(GamepadButton::left_shoulder)});
  EXPECT_EQ(live().button("XboxA2")->pad, std::vector<int>{pad_code(GamepadButton::a)}) << "pad 2 keeps its own";
  EXPECT_EQ(keys_of("XboxA"), (std::vector<KeyChord>{KeyChord{Key::z}, KeyChord{Key::space}}));
  EXPECT_EQ(stage_->text_of("Pad5"), "LB");

  // With no row waiting, Y resets the bindings instead of being taken as a new button.
  pad_press(1, "Y");
  stage_->frames(1);
  EXPECT_EQ(live().button("XboxA")->pad, std::vector<int>{pad_code(GamepadButton::a)});
  EXPECT_EQ(stage_->text_of("Pad5"), "A");
  const nlohmann::json doc = nlohmann::json::parse(player_.read("bindings.json"));
  // After the reset the saved file holds no button entries, rather than a copy of the game's
  // defaults.
  EXPECT_FALSE(doc.contains("buttons")) << doc.dump();
}

TEST_F(ControlsRebind, ThePromptNamesTheKeysOfTheDeviceInUse) {
  EXPECT_NE(stage_->text_of("RebindPrompt").find("Enter"), std::string::npos) << stage_->text_of("RebindPrompt");
  // One press on a pad is enough to switch the prompt from the keyboard's names to the pad's.
  pad_press(1, "DpadDown");
  stage_->frames(1);
  const std::string pad = stage_->text_of("RebindPrompt");
  EXPECT_EQ(pad.find("Enter"), std::string::npos) << pad;
  EXPECT_NE(pad.find("A:"), std::string::npos) << pad;
}

// The keys and buttons are named in the screen's language, the game's legend and a key the
// player chose alike.
TEST_F(ControlsRebind, InSpanishTheKeysAreNamedInSpanish) {
  // Replaces the English stage that SetUp made with one in language 1.
  start(1);
  EXPECT_EQ(stage_->text_of("Key1"), "Arriba / W");
  EXPECT_EQ(stage_->text_of("Key5"), "Z / Espacio");
  EXPECT_EQ(stage_->text_of("Key6"), "V / Esc") << "a key without a Spanish name keeps its own";
  EXPECT_EQ(stage_->text_of("Pad1"), "Cruceta arriba");
  EXPECT_EQ(stage_->text_of("Pad3"), "Stick izquierdo");
  EXPECT_NE(stage_->text_of("RebindPrompt").find("Intro"), std::string::npos) << stage_->text_of("RebindPrompt");
}

}  // namespace
}  // namespace torvund::testing
