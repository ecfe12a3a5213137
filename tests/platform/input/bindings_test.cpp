/*
 * Checks how input bindings are read from JSON, merged with a player's own file and turned into
 * button states. The shipped file is tested for complete coverage and for a quit input that one
 * key or pad button cannot trigger. Broken input goes through Bindings::parse or Bindings::read
 * and must throw a ContentError that begins with the file's name. Bindings::load puts the player's
 * file over the game's: a bad player file costs one warning and is dropped whole, while a bad game
 * file throws. Tests that write files do so in a temporary folder, and changes to the environment
 * last for one scope.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/content_error.hpp"
#include "platform/core/log.hpp"
#include "platform/input/key_names.hpp"
#include "platform/input/pad_names.hpp"
#include "tests/platform/input/input_test_support.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund {
namespace {

namespace fs = std::filesystem;
using testing::DeviceRig;
using testing::key_event;
using testing::pad_button_event;

// This is the real content file, so an edit to it can fail the tests below without any change in
// code.
const fs::path kShipped = fs::path(TORVUND_CONTENT_DIR) / "input" / "bindings.json";

// A file that cannot be opened gives an empty string here, which then fails as JSON in the caller.
std::string read_text(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read back at once.
void write_text(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Sets an environment variable for one scope.
struct ScopedEnv {
  std::string name;
  // Empty means the variable was not set, which is restored differently from one set to an empty
  // string. The value is copied because a later setenv may invalidate the pointer from getenv.
  std::optional<std::string> old;
  ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
    if (const char* v = std::getenv(name.c_str())) old = v;
    // A null value unsets the variable for the scope.
    if (value)
      ::setenv(name.c_str(), value, 1);
    else
      ::unsetenv(name.c_str());
  }
  // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
  ~ScopedEnv() {
    if (old)
      ::setenv(name.c_str(), old->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
};

// Collects warnings for as long as it lives. The sink holds a pointer to this object, so it must
// stay where it was built; lines comes first so that it exists before the sink and is destroyed
// after it.
struct Warnings {
  std::vector<std::string> lines;
  ScopedLogSink sink{[this](LogLevel level, std::string_view text) {
    if (level == LogLevel::warning) lines.emplace_back(text);
  }};
};

// ---- the game's file ----------------------------------------------------------------------

TEST(InputBindingsShipped, EveryNameTheGameReadsIsBound) {
  const Bindings b = Bindings::read(kShipped);
  // XboxRT and XboxLT stand in both lists because they must be bound as a button and as an axis.
  const char* buttons[] = {"XboxA",    "XboxB",  "XboxX",     "XboxY",  "XboxLB", "XboxRB", "XboxMenu",
                           "XboxBack", "Fire1",  "Jump",      "Submit", "Cancel", "XboxA2", "XboxB2",
                           "XboxX2",   "XboxY2", "XboxMenu2", "XboxRT", "XboxLT"};
  const char* axes[] = {"Horizontal",
                        "Vertical",
                        "XboxLeftStickHorizontal",
                        "XboxLeftStickVertical",
                        "XboxLeftStickHorizontal2",
                        "XboxLeftStickVertical2",
                        "XboxRightStickHorizontal",
                        "XboxRightStickVertical",
                        "XboxRT",
                        "XboxLT"};
  for (const char* name : buttons) {
    const ButtonBinding* x = b.button(name);
    ASSERT_NE(x, nullptr) << name;
    EXPECT_FALSE(x->keys.empty() && x->pad.empty() && x->touch.empty()) << name << " has no source";
    // Cancel is left out since the next test requires its pad list to be empty.
    if (std::string_view(name) != "Cancel") {
      EXPECT_FALSE(x->pad.empty()) << name << " cannot be played on a pad";
    }
    // The name carries the player: XboxA2 must belong to player 2, XboxA to player 1.
    EXPECT_EQ(x->player, std::string_view(name).ends_with('2') ? 2 : 1) << name;
  }
  for (const char* name : axes) {
    const AxisBinding* x = b.axis(name);
    ASSERT_NE(x, nullptr) << name;
    EXPECT_FALSE(x->pad_axes.empty()) << name << " has no pad axis";
    EXPECT_FALSE(x->keys.empty()) << name << " cannot be played on the keyboard";
    EXPECT_EQ(x->player, std::string_view(name).ends_with('2') ? 2 : 1) << name;
  }
  EXPECT_GT(b.dead_zone, 0.05f) << "worn sticks drift";
}

TEST(InputBindingsShipped, CancelIsOnlyADeliberateChord) {
  const Bindings b = Bindings::read(kShipped);
  const ButtonBinding* cancel = b.button("Cancel");
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(cancel->deliberate) << "so an override cannot put it on a plain key either";
  EXPECT_TRUE(cancel->pad.empty());
  EXPECT_TRUE(cancel->touch.empty());
  ASSERT_FALSE(cancel->keys.empty());
  for (const KeyChord& k : cancel->keys) {
    // Escape is refused here even with a modifier, and Shift alone does not count as one below.
    EXPECT_NE(k.key, Key::escape);
    EXPECT_TRUE(k.ctrl || k.alt) << key_name(k.key) << " without Ctrl or Alt";
  }
  const ButtonBinding* back = b.button("XboxB");
  ASSERT_NE(back, nullptr);
  // The chord is compared whole, so only Escape without modifiers satisfies this.
  EXPECT_NE(std::find(back->keys.begin(), back->keys.end(), KeyChord{Key::escape}), back->keys.end())
      << "Escape backs out of menus";
}

// Pressing any one key (or any pad button) by itself, as happens in play, never ends the game.
TEST(InputBindingsShipped, NoSingleKeyOrPadButtonCancels) {
  // Runs the shipped file through the device layer, so the result does not depend on how the
  // bindings look in memory.
  DeviceRig rig(read_text(kShipped).c_str());
  rig.devices.connect_pad(1);
  for (const KeyName& k : all_key_names()) {
    rig.devices.key_changed(k.key, true);
    rig.frame();
    EXPECT_FALSE(rig.input.button("Cancel")) << k.name;
    // Each key is released and a frame run before the next is pressed. Otherwise a Ctrl still held
    // would turn a later Q into the chord, and the test would no longer be about single keys.
    rig.devices.key_changed(k.key, false);
    rig.frame();
  }
  for (const PadButtonName& p : all_pad_button_names()) {
    const int button = static_cast<int>(p.button);
    // Buttons numbered from kPadReportedButtons up are not sent, so only the ones below it are
    // cast to SDL's enum.
    if (button >= kPadReportedButtons) continue;
    rig.send(pad_button_event(1, static_cast<SDL_GameControllerButton>(button), true)).frame();
    EXPECT_FALSE(rig.input.button("Cancel")) << p.name;
    rig.send(pad_button_event(1, static_cast<SDL_GameControllerButton>(button), false)).frame();
  }
  // The counter-check: without it, the loops above would also pass if Cancel could not fire at
  // all. Both keys go down before the one frame is run.
  rig.send(key_event(SDL_SCANCODE_LCTRL, true)).send(key_event(SDL_SCANCODE_Q, true)).frame();
  EXPECT_TRUE(rig.input.button_down("Cancel")) << "Ctrl+Q does";
}

// ---- broken files -------------------------------------------------------------------------

struct BrokenCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* name;
  friend std::ostream& operator<<(std::ostream& o, const BrokenCase& c) { return o << c.name; }
  const char* json;
  const char* message;  // part of the error after "bad.json: "
};

class InputBindingsBroken : public ::testing::TestWithParam<BrokenCase> {};

// The text of each case is well-formed JSON, so the error has to come from the rules for bindings
// and not from the JSON parser.
TEST_P(InputBindingsBroken, NamesFileAndPlace) {
  try {
    (void)Bindings::parse(nlohmann::json::parse(GetParam().json), "bad.json");
    // FAIL records the failure and returns; it throws nothing, so the handler below cannot swallow
    // it.
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    const std::string what = e.what();
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix.
    EXPECT_EQ(what.rfind("bad.json: ", 0), 0u) << what;
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    EXPECT_EQ(what.find('\n'), std::string::npos) << what;
  }
}

// Places in messages count from 0: "Hyper+Q" is the second key of its list and is reported as
// keys[1]. Rectangles are fractions of the screen given as x, y, width, height, so [0.5, 0, 0.6,
// 1] fails because 0.5 + 0.6 = 1.1 passes the right edge. In the menu chain A takes B and B takes
// C; the error is about B, since a menu source may not have sources itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputBindingsBroken,
    ::testing::Values(
        BrokenCase{"not_an_object", "[]", "expected an object"},
        BrokenCase{"unknown_section", R"({"buttonz": {}})", "unknown key 'buttonz'"},
        BrokenCase{"future_version", R"({"version": 2})", "version: only version 1"},
        BrokenCase{"unknown_key", R"({"buttons": {"Jump": {"keys": ["Spcae"]}}})",
                   "buttons > 'Jump' > keys[0]: unknown key \"Spcae\""},
        BrokenCase{"unknown_modifier", R"({"buttons": {"Jump": {"keys": ["Z", "Hyper+Q"]}}})",
                   "keys[1]: unknown modifier 'Hyper'"},
        BrokenCase{"unknown_pad_button", R"({"buttons": {"Jump": {"pad": ["Z"]}}})", "unknown pad button"},
        BrokenCase{"unknown_entry_key", R"({"buttons": {"Jump": {"kyes": ["Z"]}}})", "unknown key 'kyes'"},
        BrokenCase{"bad_player", R"({"buttons": {"Jump": {"player": 3}}})", "player: expected 1 or 2"},
        BrokenCase{"bad_input_name", R"({"buttons": {"Jump now": {}}})", "not a plain name"},
        BrokenCase{"touch_button_missing", R"({"buttons": {"Jump": {"touch": ["jump"]}}})",
                   "touch[0]: no touch button 'jump'"},
        BrokenCase{"half_a_key_pair", R"({"axes": {"Move": {"keys": [["A"]]}}})", "[negative, positive]"},
        BrokenCase{"unknown_pad_axis", R"({"axes": {"Move": {"pad": ["-LeftZ"]}}})", "unknown pad axis"},
        BrokenCase{"bad_touch_axis", R"({"axes": {"Move": {"touch": ["stick.z"]}}})", "touch stick axis"},
        BrokenCase{"touch_stick_missing", R"({"axes": {"Move": {"touch": ["stick.x"]}}})", "no touch stick 'stick'"},
        BrokenCase{"dead_zone_too_big", R"({"dead_zone": 1.5})", "dead_zone: expected a number in 0..0.9"},
        BrokenCase{"deliberate_on_escape", R"({"buttons": {"Quit": {"keys": ["Escape"], "deliberate": true}}})",
                   "cannot be on Escape"},
        BrokenCase{"deliberate_on_ctrl_escape",
                   R"({"buttons": {"Quit": {"keys": ["Ctrl+Escape"], "deliberate": true}}})", "cannot be on Escape"},
        BrokenCase{"deliberate_on_a_plain_key", R"({"buttons": {"Quit": {"keys": ["Q"], "deliberate": true}}})",
                   "needs Ctrl or Alt"},
        BrokenCase{"deliberate_on_shift", R"({"buttons": {"Quit": {"keys": ["Shift+Q"], "deliberate": true}}})",
                   "needs Ctrl or Alt"},
        BrokenCase{"deliberate_on_a_pad", R"({"buttons": {"Quit": {"pad": ["Back"], "deliberate": true}}})",
                   "cannot be on a pad button"},
        BrokenCase{"deliberate_on_the_pointer", R"({"buttons": {"Quit": {"pointer": true, "deliberate": true}}})",
                   "cannot be on the pointer"},
        BrokenCase{"pointer_not_a_flag", R"({"buttons": {"Fire": {"pointer": "left"}}})",
                   "buttons > 'Fire' > pointer: expected true or false"},
        BrokenCase{"aim_area_off_screen", R"({"touch": {"aim": [0.5, 0, 0.6, 1]}})",
                   "touch > aim: expected [x, y, w, h] inside the screen"},
        BrokenCase{"rect_off_screen", R"({"touch": {"buttons": [{"name": "a", "rect": [0.9, 0.9, 0.2, 0.2]}]}})",
                   "touch > buttons[0] > rect: expected [x, y, w, h] inside the screen"},
        BrokenCase{"touch_name_twice",
                   R"({"touch": {"sticks": [{"name": "a", "rect": [0, 0, 0.1, 0.1]}],
                                 "buttons": [{"name": "a", "rect": [0.5, 0.5, 0.1, 0.1]}]}})",
                   "touch > buttons[0]: the name 'a' is used twice"},
        BrokenCase{"menu_source_unknown", R"({"buttons": {"Jump": {}}, "menus": {"Jump": ["Submit"]}})",
                   "menus > 'Jump'[0]: expected the name of a button"},
        BrokenCase{"menu_for_an_unknown_button", R"({"buttons": {"Ok": {}}, "menus": {"Jump": ["Ok"]}})",
                   "menus > 'Jump': no button of this name"},
        BrokenCase{"menu_source_is_itself", R"({"buttons": {"Jump": {}}, "menus": {"Jump": ["Jump"]}})",
                   "its own menu source"},
        BrokenCase{"menu_sources_in_a_chain",
                   R"({"buttons": {"A": {}, "B": {}, "C": {}}, "menus": {"A": ["B"], "B": ["C"]}})",
                   "'B' has menu sources of its own"},
        BrokenCase{"menu_source_deliberate",
                   R"({"buttons": {"Jump": {}, "Quit": {"keys": ["Ctrl+Q"], "deliberate": true}},
                       "menus": {"Jump": ["Quit"]}})",
                   "a deliberate input takes no part in menus"}),
    [](const auto& c) { return std::string(c.param.name); });

struct BrokenFileCase {
  const char* name;
  friend std::ostream& operator<<(std::ostream& o, const BrokenFileCase& c) { return o << c.name; }
  // An owned string, because two of the cases build their text at run time.
  std::string text;
  const char* message;
};

class InputBindingsBrokenFile : public ::testing::TestWithParam<BrokenFileCase> {};

// Covers what can fail before the bindings are looked at: the syntax, the nesting depth and the
// size of the file. The prefix here is the full path, where parse uses the name it is given.
TEST_P(InputBindingsBrokenFile, IsRefusedWithTheFileName) {
  testing::TempContent dir;
  const fs::path file = dir.root() / "bindings.json";
  write_text(file, GetParam().text);
  try {
    (void)Bindings::read(file);
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.rfind(file.string() + ": ", 0), 0u) << what;
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
  }
}

// The cut-off text is 12 characters long, so the parser runs out of input at column 13. The 40
// brackets are balanced and therefore valid JSON, refused for depth alone. The large file has
// kMaxFileBytes letters plus the JSON around them, so it is over the limit whatever that constant
// is.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputBindingsBrokenFile,
    ::testing::Values(
        BrokenFileCase{"not_json", "{\"buttons\": ", "bad JSON at line 1, column 13"},
        BrokenFileCase{"too_deep", std::string(40, '[') + std::string(40, ']'), "nested deeper"},
        BrokenFileCase{"too_large", "{\"buttons\": {}, \"pad\": \"" + std::string(Bindings::kMaxFileBytes, 'x') + "\"}",
                       "larger than"}),
    [](const auto& c) { return std::string(c.param.name); });

// ---- the player's override file -------------------------------------------------------------

struct OverrideFixture : ::testing::Test {
  // Must stay the first member: game and user are built from it, and members are initialised in
  // the order they are declared.
  testing::TempContent dir;
  fs::path game = dir.root() / "game" / "bindings.json";
  fs::path user = dir.root() / "user";
  // The user folder starts empty, so a test that writes nothing there runs without an override.
  OverrideFixture() {
    write_text(game, testing::kDeviceBindings);
    fs::create_directories(user);
  }
};

using InputBindingsOverride = OverrideFixture;

// Merging goes by kind of source within one input. Jump gives only "keys", so its keys are
// replaced as a list while its pad and touch sources stay; Move gives only "pad" and keeps its two
// key pairs.
TEST_F(InputBindingsOverride, ChangesOnlyTheSourceKindsItGives) {
  write_text(user / "bindings.json", R"({"dead_zone": 0.3, "buttons": {"Jump": {"keys": ["K", "Shift+J"]}},
                                         "axes": {"Move": {"pad": ["RightX"]}}})");
  Warnings warnings;
  const Bindings b = Bindings::load(game, user);
  EXPECT_TRUE(warnings.lines.empty());
  EXPECT_FLOAT_EQ(b.dead_zone, 0.3f);
  const ButtonBinding* jump = b.button("Jump");
  ASSERT_NE(jump, nullptr);
  // The flags after the key start with Ctrl and then Shift, so the second entry is Shift+J. Z and
  // Space from the game's file are gone, not added to.
  EXPECT_EQ(jump->keys, (std::vector<KeyChord>{{Key::k}, {Key::j, false, true, false}}));
  EXPECT_EQ(jump->pad, std::vector<int>{static_cast<int>(GamepadButton::a)}) << "the pad binding is kept";
  EXPECT_EQ(jump->touch, std::vector<std::string>{"jump"});
  const AxisBinding* move = b.axis("Move");
  ASSERT_NE(move, nullptr);
  ASSERT_EQ(move->pad_axes.size(), 1u);
  EXPECT_EQ(move->pad_axes[0].axis, GamepadAxis::right_x);
  EXPECT_TRUE(move->pad_buttons.empty()) << "\"pad\" replaces sticks and buttons together";
  EXPECT_EQ(move->keys.size(), 2u);
  // Quit is not in the override and must come through the merge with its flag.
  EXPECT_TRUE(b.button("Quit")->deliberate);
}

TEST_F(InputBindingsOverride, DrivesTheDevices) {
  write_text(user / "bindings.json", R"({"buttons": {"Jump": {"keys": ["K"]}}})");
  InputDevices devices(Bindings::load(game, user));
  InputState input;
  // Z jumps in the game's file and K in the override. Both go down, and Z is not released for the
  // rest of the test.
  devices.key_changed(Key::z, true);
  devices.key_changed(Key::k, true);
  // The order matters: update hands the device state to the input, and begin_frame then makes it
  // what button() reports.
  devices.update(input);
  input.begin_frame();
  EXPECT_TRUE(input.button("Jump"));
  devices.key_changed(Key::k, false);
  devices.update(input);
  input.begin_frame();
  // Only K was released, so a false here shows that Z, still held, lost its binding.
  EXPECT_FALSE(input.button("Jump")) << "Z no longer jumps";
}

struct BadOverrideCase {
  const char* name;
  friend std::ostream& operator<<(std::ostream& o, const BadOverrideCase& c) { return o << c.name; }
  const char* text;
  const char* message;
};

// Takes the folders from the fixture and the case from the parameter interface, as the fixture
// itself has no parameter.
class InputBindingsBadOverride : public OverrideFixture, public ::testing::WithParamInterface<BadOverrideCase> {};

TEST_P(InputBindingsBadOverride, OneWarningAndTheGamesBindings) {
  write_text(user / "bindings.json", GetParam().text);
  Warnings warnings;
  const Bindings b = Bindings::load(game, user);
  // Exactly one line, and an ASSERT because the checks below index into the list.
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find((user / "bindings.json").string()), std::string::npos) << warnings.lines[0];
  EXPECT_NE(warnings.lines[0].find(GetParam().message), std::string::npos) << warnings.lines[0];
  // 0.2 is the dead zone of the game's file. One case sets a valid 0.5 ahead of an unknown key, so
  // applying entries as they are read would leave 0.5 here.
  EXPECT_FLOAT_EQ(b.dead_zone, 0.2f) << "nothing of a bad file is used";
  EXPECT_EQ(b.button("Jump")->keys, (std::vector<KeyChord>{{Key::z}, {Key::space}}));
  EXPECT_EQ(b.button("Quit")->keys, (std::vector<KeyChord>{{Key::q, true}}));
}

// Some of these would be fine by themselves and fail only against the game's file. Escape is
// refused for Quit because the game marks Quit as deliberate, a flag the override can neither
// repeat nor clear. Likewise "Jumpp" is well formed but names no button of the game: an override
// may change inputs, not add them.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputBindingsBadOverride,
    ::testing::Values(
        BadOverrideCase{"not_json", "{\"buttons\": {", "bad JSON at line 1"},
        BadOverrideCase{"good_part_then_bad_part", R"({"dead_zone": 0.5, "buttons": {"Jump": {"keys": ["Nope"]}}})",
                        "unknown key \"Nope\""},
        BadOverrideCase{"input_the_game_lacks", R"({"buttons": {"Jumpp": {"keys": ["K"]}}})", "the game has no button"},
        BadOverrideCase{"quit_on_escape", R"({"buttons": {"Quit": {"keys": ["Escape"]}}})", "cannot be on Escape"},
        BadOverrideCase{"quit_on_a_face_button", R"({"buttons": {"Quit": {"pad": ["A"]}}})", "cannot be on a pad"},
        BadOverrideCase{"quit_made_not_deliberate", R"({"buttons": {"Quit": {"deliberate": false}}})",
                        "unknown key 'deliberate'"},
        BadOverrideCase{"touch_control_missing", R"({"buttons": {"Jump": {"touch": ["nothere"]}}})",
                        "no touch button 'nothere'"},
        BadOverrideCase{"menus_are_the_games", R"({"menus": {"Jump": ["Quit"]}})", "menus: the menus' buttons"}),
    [](const auto& c) { return std::string(c.param.name); });

// Having no override is the normal state, so it must not be reported.
TEST_F(InputBindingsOverride, NoFileNoWarning) {
  Warnings warnings;
  const Bindings b = Bindings::load(game, user);
  EXPECT_TRUE(warnings.lines.empty());
  EXPECT_NE(b.button("Jump"), nullptr);
}

TEST_F(InputBindingsOverride, BrokenGameFileIsAContentError) {
  write_text(game, R"({"buttons": {"Jump": {"keys": ["Nope"]}}})");
  // The override is valid and replaces the very keys that are broken, yet the game's file must
  // still be refused: it is checked in its own right, not only after merging.
  write_text(user / "bindings.json", R"({"buttons": {"Jump": {"keys": ["K"]}}})");
  EXPECT_THROW((void)Bindings::load(game, user), ContentError);
}

// The engine service finds the game's file in the content folder and the player's in the
// data folder.
TEST_F(InputBindingsOverride, EngineServiceReadsContentAndTheDataFolder) {
  write_text(dir.root() / "content" / "input" / "bindings.json", testing::kDeviceBindings);
  write_text(dir.root() / "data" / "torvund" / "bindings.json", R"({"buttons": {"Jump": {"keys": ["K"]}}})");
  // Set before the stage is built so that the engine sees it, and restored only after the stage is
  // destroyed.
  ScopedEnv xdg("XDG_DATA_HOME", (dir.root() / "data").c_str());
  testing::Stage fx(dir.root() / "content");
  const InputDevices& devices = fx.engine().service<InputDevices>();
  ASSERT_NE(devices.bindings().button("Jump"), nullptr);
  // K alone shows that both files were found: the button comes from the content folder, and its
  // keys from the data folder in place of Z and Space.
  EXPECT_EQ(devices.bindings().button("Jump")->keys, std::vector<KeyChord>{{Key::k}});
}

TEST(InputBindingsDataFolder, FollowsXdgThenHome) {
  {
    // The inner scope puts the old value back before the fallback cases start.
    ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg");
    EXPECT_EQ(user_data_folder(), fs::path("/tmp/xdg/torvund"));
  }
  ScopedEnv home("HOME", "/home/player");
  // Unset, empty and relative values must all fall back to HOME. The folder has to be worked out
  // from the environment on each call, as a remembered first answer would fail here. The cast
  // gives the list one element type, which a bare nullptr beside string literals would not.
  for (const char* xdg_value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv xdg("XDG_DATA_HOME", xdg_value);
    // Streaming a null char pointer is undefined, so the unset case prints a word instead.
    EXPECT_EQ(user_data_folder(), fs::path("/home/player/.local/share/torvund")) << (xdg_value ? xdg_value : "unset");
  }
}

}  // namespace
}  // namespace torvund
