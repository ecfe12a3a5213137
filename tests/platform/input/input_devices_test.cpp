/*
 * Feeds made-up keyboard, pad, touch and window events to a DeviceRig and checks the named
 * buttons, keys and axes that result. Events collect through send() and take effect in rig.input
 * at the next frame(), so what is sent between two frame() calls counts as simultaneous. Levels
 * such as button() and axis() last across frames, while edges such as button_down() and
 * button_up() hold for one frame. Pad slots and touch visibility are the exception: they live in
 * rig.devices and are read straight after an event. The last tests record and replay applied
 * input, and switch between play and menu bindings.
 */
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/input/input_script.hpp"
#include "tests/platform/input/input_test_support.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund {
namespace {

using testing::DeviceRig;
using testing::finger_event;
using testing::key_event;
using testing::pad_axis_event;
using testing::pad_button_event;
using testing::pad_device_event;

// ---- keyboard ---------------------------------------------------------------------------

TEST(InputDevicesKeyboard, KeyDrivesItsButtonAndItsKeyNameWithEdges) {
  // The press is followed over three frames: the first gives level and edge, the second the level
  // alone, the third the release edge. The button name and the key name must agree throughout.
  DeviceRig rig;
  rig.send(key_event(SDL_SCANCODE_SPACE, true)).frame();
  EXPECT_TRUE(rig.input.button("Jump"));
  EXPECT_TRUE(rig.input.button_down("Jump"));
  EXPECT_TRUE(rig.input.key("Space"));
  EXPECT_TRUE(rig.input.key_down("Space"));

  rig.send(key_event(SDL_SCANCODE_SPACE, true, /*repeat=*/true)).frame();
  EXPECT_TRUE(rig.input.button("Jump"));
  EXPECT_FALSE(rig.input.button_down("Jump")) << "held keys and key repeat are no new press";
  EXPECT_FALSE(rig.input.key_down("Space"));

  rig.send(key_event(SDL_SCANCODE_SPACE, false)).frame();
  EXPECT_FALSE(rig.input.button("Jump"));
  EXPECT_TRUE(rig.input.button_up("Jump"));
  EXPECT_TRUE(rig.input.key_up("Space"));
}

// Down and up both arrive before frame(), so the level has already returned to false when it is
// read. Only the edge shows that the tap happened, and code that looked at button() alone would
// miss it.
TEST(InputDevicesKeyboard, TapWithinOneFrameStillPresses) {
  DeviceRig rig;
  rig.send(key_event(SDL_SCANCODE_Z, true)).send(key_event(SDL_SCANCODE_Z, false)).frame();
  EXPECT_TRUE(rig.input.button_down("Jump"));
  EXPECT_FALSE(rig.input.button("Jump"));
  EXPECT_TRUE(rig.input.key_down("Z"));
}

// A button counts as held while at least one of its sources is down. The press edge comes with the
// first source and the release edge with the last, so swapping from Z to Space mid-hold gives
// neither.
TEST(InputDevicesKeyboard, ButtonOnTwoKeysStaysHeldUntilBothAreUp) {
  DeviceRig rig;
  rig.send(key_event(SDL_SCANCODE_Z, true)).frame();
  rig.send(key_event(SDL_SCANCODE_SPACE, true)).frame();
  EXPECT_FALSE(rig.input.button_down("Jump")) << "the second key is no second press";
  rig.send(key_event(SDL_SCANCODE_Z, false)).frame();
  EXPECT_TRUE(rig.input.button("Jump"));
  EXPECT_FALSE(rig.input.button_up("Jump"));
  rig.send(key_event(SDL_SCANCODE_SPACE, false)).frame();
  EXPECT_TRUE(rig.input.button_up("Jump"));
}

// The chord is judged on what is held now, not on the order of events. Either Ctrl key will do:
// the first half uses the right one, the second half the left.
TEST(InputDevicesKeyboard, ChordNeedsItsModifierInEitherOrder) {
  DeviceRig rig;
  rig.send(key_event(SDL_SCANCODE_Q, true)).frame();
  EXPECT_FALSE(rig.input.button("Quit")) << "Q alone must not quit";
  rig.send(key_event(SDL_SCANCODE_RCTRL, true)).frame();
  EXPECT_TRUE(rig.input.button_down("Quit")) << "modifier after the key";
  // Letting go of the modifier alone ends the chord, even though Q is still down.
  rig.send(key_event(SDL_SCANCODE_RCTRL, false)).frame();
  EXPECT_TRUE(rig.input.button_up("Quit"));
  rig.send(key_event(SDL_SCANCODE_Q, false)).frame();
  rig.send(key_event(SDL_SCANCODE_LCTRL, true)).frame();
  EXPECT_FALSE(rig.input.button("Quit"));
  rig.send(key_event(SDL_SCANCODE_Q, true)).frame();
  EXPECT_TRUE(rig.input.button_down("Quit")) << "modifier first";
}

// Both keys of an axis held: the one pressed last wins, and letting it go returns to the other.
struct KeyAxisCase {
  // Becomes the suffix of the generated test's name, so it must be unique within the suite and
  // hold only letters, digits and underscores.
  const char* name;
  // Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct.
  friend std::ostream& operator<<(std::ostream& o, const KeyAxisCase& c) { return o << c.name; }
  std::vector<std::pair<SDL_Scancode, bool>> presses;  // one a frame
  // The value of Move after the last of the presses; earlier frames are not checked.
  float expected;
};

class InputDevicesKeyAxis : public ::testing::TestWithParam<KeyAxisCase> {};

// Exact comparison is fine here, since keys give whole values of -1, 0 or 1 with no dead zone
// arithmetic.
TEST_P(InputDevicesKeyAxis, LastPressedWins) {
  DeviceRig rig;
  for (const auto& [key, down] : GetParam().presses) rig.send(key_event(key, down)).frame();
  EXPECT_EQ(rig.input.axis("Move"), GetParam().expected);
}

// In re_pressed_wins_again Left goes down, then Right takes over with 1, and Left's release
// changes nothing. Pressing Left again makes it the newest key, so Move ends at -1 though Right
// was held all along. In back_to_first it is the newer key that lifts, and the older one takes
// over without a new event.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputDevicesKeyAxis,
    ::testing::Values(KeyAxisCase{"left", {{SDL_SCANCODE_LEFT, true}}, -1.0f},
                      KeyAxisCase{"right", {{SDL_SCANCODE_RIGHT, true}}, 1.0f},
                      KeyAxisCase{"left_then_right", {{SDL_SCANCODE_LEFT, true}, {SDL_SCANCODE_RIGHT, true}}, 1.0f},
                      KeyAxisCase{"right_then_left", {{SDL_SCANCODE_RIGHT, true}, {SDL_SCANCODE_LEFT, true}}, -1.0f},
                      KeyAxisCase{"back_to_first",
                                  {{SDL_SCANCODE_LEFT, true}, {SDL_SCANCODE_RIGHT, true}, {SDL_SCANCODE_RIGHT, false}},
                                  -1.0f},
                      KeyAxisCase{"first_let_go",
                                  {{SDL_SCANCODE_LEFT, true}, {SDL_SCANCODE_RIGHT, true}, {SDL_SCANCODE_LEFT, false}},
                                  1.0f},
                      KeyAxisCase{"across_pairs", {{SDL_SCANCODE_D, true}, {SDL_SCANCODE_LEFT, true}}, -1.0f},
                      KeyAxisCase{"re_pressed_wins_again",
                                  {{SDL_SCANCODE_LEFT, true},
                                   {SDL_SCANCODE_RIGHT, true},
                                   {SDL_SCANCODE_LEFT, false},
                                   {SDL_SCANCODE_LEFT, true}},
                                  -1.0f},
                      KeyAxisCase{"all_up",
                                  {{SDL_SCANCODE_LEFT, true},
                                   {SDL_SCANCODE_RIGHT, true},
                                   {SDL_SCANCODE_LEFT, false},
                                   {SDL_SCANCODE_RIGHT, false}},
                                  0.0f}),
    [](const auto& c) { return std::string(c.param.name); });

// Held input must not be queued again every frame, or recordings made from applied() would grow
// with time rather than with changes.
TEST(InputDevicesKeyboard, AxisEventOnlyWhenTheValueChanges) {
  DeviceRig rig;
  rig.send(key_event(SDL_SCANCODE_RIGHT, true)).frame();
  // the key, the axis, its device axis, and the notice that the keyboard is in use (down, up)
  ASSERT_EQ(rig.input.applied().size(), 5u);
  // applied() covers the latest frame only, so it empties at once when nothing new was sent, while
  // the axis below keeps its value.
  for (int i = 0; i < 3; ++i) {
    rig.frame();
    EXPECT_TRUE(rig.input.applied().empty()) << "frame " << i;
  }
  EXPECT_EQ(rig.input.axis("Move"), 1.0f);
}

// ---- pads -------------------------------------------------------------------------------

TEST(InputDevicesPads, TwoPadsDriveTheirOwnPlayersNames) {
  // Slots are given in the order of connecting: id 10 becomes player 1 and drives the plain names,
  // id 11 becomes player 2 and drives the names ending in 2.
  DeviceRig rig;
  rig.devices.connect_pad(10);
  rig.devices.connect_pad(11);
  ASSERT_EQ(rig.devices.pad_player(10), 1);
  ASSERT_EQ(rig.devices.pad_player(11), 2);

  rig.send(pad_button_event(10, SDL_CONTROLLER_BUTTON_A, true));
  rig.send(pad_axis_event(11, SDL_CONTROLLER_AXIS_LEFTX, -1.0f)).frame();
  EXPECT_TRUE(rig.input.button_down("Jump"));
  EXPECT_FALSE(rig.input.button("Jump2"));
  EXPECT_EQ(rig.input.axis("Move"), 0.0f);
  EXPECT_EQ(rig.input.axis("Move2"), -1.0f);

  // The press on one pad and the release on the other fall in the same frame, so each player's
  // edge has to be worked out from that player's own pad.
  rig.send(pad_button_event(11, SDL_CONTROLLER_BUTTON_A, true));
  rig.send(pad_button_event(10, SDL_CONTROLLER_BUTTON_A, false)).frame();
  EXPECT_TRUE(rig.input.button_up("Jump"));
  EXPECT_TRUE(rig.input.button_down("Jump2")) << "one pad's release must not block the other's press";
}

// pad_player() gives 1 or 2 for a pad that drives a player, 0 for one that is connected but
// waiting, and -1 for an id that is not connected.
TEST(InputDevicesPads, HotPlugFillsFreeSlotsAndKeepsTheOtherPlayer) {
  DeviceRig rig;
  // Stands in for opening a real controller: device index n gets instance id 100 + n and no
  // handle. SDL's added event carries a device index but its removed event an instance id, which
  // is why the events below use 0, 1, 2 and later 100, 102.
  rig.sdl.set_pad_opener([](int index) { return SdlInput::OpenedPad{100 + index, nullptr}; });
  for (int index : {0, 1, 2}) rig.send(pad_device_event(SDL_CONTROLLERDEVICEADDED, index));
  EXPECT_EQ(rig.devices.pad_player(100), 1);
  EXPECT_EQ(rig.devices.pad_player(101), 2);
  EXPECT_EQ(rig.devices.pad_player(102), 0) << "a third pad waits";

  rig.send(pad_button_event(100, SDL_CONTROLLER_BUTTON_A, true));
  // The waiting pad's held button has no effect yet but must be remembered, because the handover
  // below relies on it.
  rig.send(pad_button_event(102, SDL_CONTROLLER_BUTTON_A, true)).frame();
  EXPECT_TRUE(rig.input.button("Jump"));
  EXPECT_FALSE(rig.input.button("Jump2")) << "a waiting pad drives nobody";

  // Pad 1 unplugged with A held and the waiting pad's A also held: the waiting pad takes
  // slot 1, so Jump stays held; pad 2 stays player 2.
  rig.send(pad_device_event(SDL_CONTROLLERDEVICEREMOVED, 100)).frame();
  EXPECT_EQ(rig.devices.pad_player(100), -1);
  EXPECT_EQ(rig.devices.pad_player(102), 1);
  EXPECT_EQ(rig.devices.pad_player(101), 2);
  EXPECT_TRUE(rig.input.button("Jump"));

  // No pad is waiting any more, so slot 1 stays empty and nothing takes over the held A.
  rig.send(pad_device_event(SDL_CONTROLLERDEVICEREMOVED, 102)).frame();
  EXPECT_TRUE(rig.input.button_up("Jump")) << "an unplugged pad releases what it held";

  // Index 5 becomes id 105. Player 2's slot is still taken by pad 101, so slot 1 is the free one.
  rig.send(pad_device_event(SDL_CONTROLLERDEVICEADDED, 5));
  EXPECT_EQ(rig.devices.pad_player(105), 1) << "a pad plugged in later takes the free slot";
}

// No pad was connected, so id 7 has no slot and its press must not fall through to either player.
TEST(InputDevicesPads, EventsOfAPadNeverConnectedAreIgnored) {
  DeviceRig rig;
  rig.send(pad_button_event(7, SDL_CONTROLLER_BUTTON_A, true)).frame();
  EXPECT_FALSE(rig.input.button("Jump"));
  EXPECT_FALSE(rig.input.button("Jump2"));
}

// Raw stick positions (SDL's signs: y down) and the axes they give with a 0.2 dead zone.
struct StickCase {
  const char* name;
  friend std::ostream& operator<<(std::ostream& o, const StickCase& c) { return o << c.name; }
  // Raw positions from -1 to 1, before the dead zone and with y growing downwards.
  float x, y;
  // Expected values of the named axes; Climb has the opposite sign to y, so up is positive.
  float move, climb;
};

class InputDevicesDeadZone : public ::testing::TestWithParam<StickCase> {};

// Both halves of the stick are sent before frame(), so the dead zone is applied to the finished
// position. The tolerance leaves room for SDL's 16-bit axis values.
TEST_P(InputDevicesDeadZone, StickThroughTheDeadZone) {
  DeviceRig rig;
  rig.devices.connect_pad(1);
  rig.send(pad_axis_event(1, SDL_CONTROLLER_AXIS_LEFTX, GetParam().x));
  rig.send(pad_axis_event(1, SDL_CONTROLLER_AXIS_LEFTY, GetParam().y)).frame();
  EXPECT_NEAR(rig.input.axis("Move"), GetParam().move, 0.01f);
  EXPECT_NEAR(rig.input.axis("Climb"), GetParam().climb, 0.01f);
}

// Past the dead zone the rest of the travel is stretched back to the full range: 0.6 gives (0.6 -
// 0.2) / (1 - 0.2) = 0.5, so there is no jump at the edge. drift_both_ways has a length of about
// 0.18, still under 0.2. The full diagonal has length 1.41 and is cut to 1, leaving 0.707 on each
// axis.
INSTANTIATE_TEST_SUITE_P(Cases, InputDevicesDeadZone,
                         ::testing::Values(StickCase{"rest", 0.0f, 0.0f, 0.0f, 0.0f},
                                           StickCase{"drift_x", 0.15f, 0.0f, 0.0f, 0.0f},
                                           StickCase{"drift_both_ways", -0.12f, 0.14f, 0.0f, 0.0f},
                                           StickCase{"past_the_edge_rescaled", 0.6f, 0.0f, 0.5f, 0.0f},
                                           StickCase{"full_right", 1.0f, 0.0f, 1.0f, 0.0f},
                                           StickCase{"full_left", -1.0f, 0.0f, -1.0f, 0.0f},
                                           StickCase{"pushed_up_is_positive", 0.0f, -1.0f, 0.0f, 1.0f},
                                           StickCase{"diagonal_stays_within_one", 1.0f, 1.0f, 0.707f, -0.707f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(InputDevicesPads, TriggerIsAnAxisPastTheDeadZoneAndAButtonPastHalf) {
  DeviceRig rig;
  rig.devices.connect_pad(1);
  const struct {
    float raw, gas;
    bool throttle;
  } steps[] = {{0.1f, 0.0f, false}, {0.4f, 0.25f, false}, {0.6f, 0.5f, true}, {1.0f, 1.0f, true}, {0.0f, 0.0f, false}};
  // The steps share one rig and run in order, so the final 0.0 also checks that a pressed trigger
  // lets go of Throttle and Gas.
  for (const auto& s : steps) {
    rig.send(pad_axis_event(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, s.raw)).frame();
    EXPECT_NEAR(rig.input.axis("Gas"), s.gas, 0.01f) << "raw " << s.raw;
    EXPECT_EQ(rig.input.button("Throttle"), s.throttle) << "raw " << s.raw;
  }
}

// A direction button acts as one end of the axis: left alone gives the full -1, and its release
// brings the axis back to 0.
TEST(InputDevicesPads, DpadPairMakesAnAxis) {
  DeviceRig rig;
  rig.devices.connect_pad(1);
  rig.send(pad_button_event(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)).frame();
  EXPECT_EQ(rig.input.axis("Move"), -1.0f);
  rig.send(pad_button_event(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false)).frame();
  EXPECT_EQ(rig.input.axis("Move"), 0.0f);
}

// Among sources of one axis the value furthest from zero wins. Raw 0.6 makes 0.5 on the stick, so
// the key's -1 beats it.
TEST(InputDevicesPads, StickFurtherThanKeysWinsAndKeysStillWorkBeside) {
  DeviceRig rig;
  rig.devices.connect_pad(1);
  rig.send(pad_axis_event(1, SDL_CONTROLLER_AXIS_LEFTX, 0.6f)).frame();
  EXPECT_NEAR(rig.input.axis("Move"), 0.5f, 0.01f);
  rig.send(key_event(SDL_SCANCODE_LEFT, true)).frame();
  EXPECT_EQ(rig.input.axis("Move"), -1.0f);
  // No new stick event follows, so the 0.5 must come from the stick position remembered while the
  // key was winning.
  rig.send(key_event(SDL_SCANCODE_LEFT, false)).frame();
  EXPECT_NEAR(rig.input.axis("Move"), 0.5f, 0.01f);
}

// ---- touch ------------------------------------------------------------------------------

// The stick's rect is [0, 0.5, 0.4, 0.4] (centre 0.2, 0.7, half size 0.2) with a 0.1 dead zone.
struct TouchStickCase {
  const char* name;
  friend std::ostream& operator<<(std::ostream& o, const TouchStickCase& c) { return o << c.name; }
  // Where the finger is moved to, as fractions of the window with y growing downwards; it may lie
  // outside the window.
  float x, y;
  float move, climb;
};

class InputDevicesTouchStick : public ::testing::TestWithParam<TouchStickCase> {};

// The finger has to land on the stick first, because landing is what ties it to a control. The
// motion then sets the offset, measured from the stick's centre.
TEST_P(InputDevicesTouchStick, FingerOffsetFromTheCentre) {
  DeviceRig rig;
  rig.send(finger_event(SDL_FINGERDOWN, 1, 0.2f, 0.7f));
  rig.send(finger_event(SDL_FINGERMOTION, 1, GetParam().x, GetParam().y)).frame();
  EXPECT_NEAR(rig.input.axis("Move"), GetParam().move, 0.01f);
  EXPECT_NEAR(rig.input.axis("Climb"), GetParam().climb, 0.01f);
}

// The offset is divided by the half size, then passed through the dead zone: 0.6 is 0.1 above the
// centre, so 0.1 / 0.2 = 0.5 and (0.5 - 0.1) / 0.9 = 0.444. An offset of 0.01 gives 0.05 and stays
// inside. Dragging to x = -0.5 gives -3.5, which is limited to -1.
INSTANTIATE_TEST_SUITE_P(Cases, InputDevicesTouchStick,
                         ::testing::Values(TouchStickCase{"centre", 0.2f, 0.7f, 0.0f, 0.0f},
                                           TouchStickCase{"inside_dead_zone", 0.21f, 0.7f, 0.0f, 0.0f},
                                           TouchStickCase{"full_right", 0.4f, 0.7f, 1.0f, 0.0f},
                                           TouchStickCase{"half_up_is_positive", 0.2f, 0.6f, 0.0f, 0.444f},
                                           TouchStickCase{"dragged_past_the_edge", -0.5f, 0.7f, -1.0f, 0.0f}),
                         [](const auto& c) { return std::string(c.param.name); });

// The button's art is [0.8, 0.8, 0.1, 0.1]; its hit area reaches 0.05 further each way.
struct TouchButtonCase {
  const char* name;
  friend std::ostream& operator<<(std::ostream& o, const TouchButtonCase& c) { return o << c.name; }
  float x, y;
  // Also the expected press edge, since the finger lands in the only frame that is run.
  bool held;
};

class InputDevicesTouchButton : public ::testing::TestWithParam<TouchButtonCase> {};

TEST_P(InputDevicesTouchButton, HitAreaIsLargerThanTheArt) {
  DeviceRig rig;
  rig.send(finger_event(SDL_FINGERDOWN, 3, GetParam().x, GetParam().y)).frame();
  EXPECT_EQ(rig.input.button("Jump"), GetParam().held);
  EXPECT_EQ(rig.input.button_down("Jump"), GetParam().held);
}

// With the margin the hit area runs from 0.75 to 0.95 both ways, so 0.77 and 0.94 press the button
// although they miss the art, and 0.74 does not.
INSTANTIATE_TEST_SUITE_P(Cases, InputDevicesTouchButton,
                         ::testing::Values(TouchButtonCase{"on_the_art", 0.85f, 0.85f, true},
                                           TouchButtonCase{"beside_the_art", 0.77f, 0.85f, true},
                                           TouchButtonCase{"below_the_art", 0.85f, 0.94f, true},
                                           TouchButtonCase{"beyond_the_hit_area", 0.74f, 0.85f, false},
                                           TouchButtonCase{"empty_screen", 0.5f, 0.2f, false}),
                         [](const auto& c) { return std::string(c.param.name); });

// The control is chosen when the finger lands and kept by finger id, so later positions do not
// matter for the button.
TEST(InputDevicesTouch, FingerKeepsItsControlUntilItLifts) {
  DeviceRig rig;
  rig.send(finger_event(SDL_FINGERDOWN, 1, 0.85f, 0.85f));
  rig.send(finger_event(SDL_FINGERDOWN, 2, 0.2f, 0.7f)).frame();
  rig.send(finger_event(SDL_FINGERMOTION, 1, 0.5f, 0.5f));  // slides off the button
  rig.send(finger_event(SDL_FINGERMOTION, 2, 0.4f, 0.7f)).frame();
  EXPECT_TRUE(rig.input.button("Jump"));
  EXPECT_EQ(rig.input.axis("Move"), 1.0f) << "two fingers, two controls";
  // The finger lifts well away from the button, yet Jump is released, as the release goes by the
  // finger and not by the place.
  rig.send(finger_event(SDL_FINGERUP, 1, 0.5f, 0.5f));
  rig.send(finger_event(SDL_FINGERUP, 2, 0.4f, 0.7f)).frame();
  EXPECT_TRUE(rig.input.button_up("Jump"));
  EXPECT_EQ(rig.input.axis("Move"), 0.0f);
}

// No frame() is run here: the overlay and its visibility change as soon as an event is sent.
TEST(InputDevicesTouch, ControlsShowOnTouchAndHideWhenKeysOrPadAreUsed) {
  DeviceRig rig;
  rig.devices.connect_pad(1);
  EXPECT_TRUE(rig.devices.touch_overlay().empty()) << "hidden until a touch is seen";

  rig.send(finger_event(SDL_FINGERDOWN, 1, 0.85f, 0.85f));
  const auto shapes = rig.devices.touch_overlay();
  ASSERT_EQ(shapes.size(), 3u);  // stick base, knob, button
  EXPECT_EQ(shapes[0].kind, TouchShape::Kind::stick_base);
  EXPECT_EQ(shapes[1].kind, TouchShape::Kind::stick_knob);
  EXPECT_EQ(shapes[2].kind, TouchShape::Kind::button);
  EXPECT_EQ(shapes[2].label, "A");
  EXPECT_EQ(shapes[2].rect, (ScreenRect{0.8f, 0.8f, 0.1f, 0.1f})) << "the art, not the hit area";
  EXPECT_TRUE(shapes[2].pressed);
  EXPECT_FALSE(shapes[0].pressed);

  // Finger 1 has not lifted, so a key press hides the controls even while one of them is being
  // touched.
  rig.send(key_event(SDL_SCANCODE_X, true));
  EXPECT_FALSE(rig.devices.touch_visible());
  rig.send(finger_event(SDL_FINGERDOWN, 2, 0.5f, 0.2f));
  EXPECT_TRUE(rig.devices.touch_visible()) << "any touch shows them, even one on no control";

  // 0.1 lies inside the 0.2 dead zone and so does not count as using the pad; the button press
  // after it does.
  rig.send(pad_axis_event(1, SDL_CONTROLLER_AXIS_LEFTX, 0.1f));
  EXPECT_TRUE(rig.devices.touch_visible()) << "stick drift is not the player";
  rig.send(pad_button_event(1, SDL_CONTROLLER_BUTTON_B, true));
  EXPECT_FALSE(rig.devices.touch_visible());
}

TEST(InputDevicesTouch, KnobFollowsTheFinger) {
  DeviceRig rig;
  // A landing finger moves the knob at once, without a motion event: 0.3 is halfway from the
  // centre at 0.2 to the right edge at 0.4.
  rig.send(finger_event(SDL_FINGERDOWN, 1, 0.3f, 0.7f));
  const auto shapes = rig.devices.touch_overlay();
  // Stops the test before shapes[1], the knob, is read from a list that is too short.
  ASSERT_GE(shapes.size(), 2u);
  EXPECT_NEAR(shapes[1].rect.center().x, 0.3f, 1e-5f);
  EXPECT_NEAR(shapes[1].rect.center().y, 0.7f, 1e-5f);
  EXPECT_TRUE(shapes[1].pressed);
}

// ---- all devices ------------------------------------------------------------------------

TEST(InputDevicesFocus, FocusLossReleasesKeysPadsAndTouches) {
  // Holds one control of each kind: the key drives Move, the pad Jump and the finger Climb, so a
  // device that was left out of the release would show up below.
  DeviceRig rig;
  rig.devices.connect_pad(1);
  rig.send(key_event(SDL_SCANCODE_RIGHT, true));
  rig.send(pad_button_event(1, SDL_CONTROLLER_BUTTON_A, true));
  rig.send(finger_event(SDL_FINGERDOWN, 1, 0.2f, 0.5f)).frame();
  ASSERT_TRUE(rig.input.button("Jump"));
  ASSERT_EQ(rig.input.axis("Move"), 1.0f);

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  rig.send(lost).frame();
  EXPECT_TRUE(rig.input.button_up("Jump"));
  EXPECT_TRUE(rig.input.key_up("RightArrow"));
  EXPECT_EQ(rig.input.axis("Move"), 0.0f);
  EXPECT_EQ(rig.input.axis("Climb"), 0.0f);
  // An empty description means that nothing at all is still held or off centre, beyond the names
  // checked one by one above.
  EXPECT_EQ(rig.input.describe(), "");

  // Keys that were down while away come back only with a new press.
  rig.send(key_event(SDL_SCANCODE_RIGHT, false)).frame();
  EXPECT_TRUE(rig.input.applied().empty());
}

// What the devices fed in, recorded per frame and played back into a fresh state, gives the
// same state every frame (the windowed runner records applied() exactly like this).
TEST(InputDevicesFocus, RecordingOfDeviceInputPlaysBackTheSame) {
  DeviceRig rig;
  rig.devices.connect_pad(1);
  // One inner list for each frame. The third releases Space and taps Z within a single frame, and
  // the empty last one checks that the stick and trigger values carry over without events.
  std::vector<std::vector<SDL_Event>> frames = {
      {key_event(SDL_SCANCODE_SPACE, true)},
      {pad_axis_event(1, SDL_CONTROLLER_AXIS_LEFTX, 0.737f), finger_event(SDL_FINGERDOWN, 1, 0.33f, 0.61f)},
      {key_event(SDL_SCANCODE_SPACE, false), key_event(SDL_SCANCODE_Z, true), key_event(SDL_SCANCODE_Z, false)},
      {pad_axis_event(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.81f), finger_event(SDL_FINGERUP, 1, 0.3f, 0.6f)},
      {},
  };
  InputScript recording;
  std::vector<std::string> seen;
  std::vector<bool> jump_pressed;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    for (const auto& e : frames[f]) rig.send(e);
    rig.frame();
    // Script frames count from 1, hence f + 1 here and again in the replay. applied() must be read
    // before the next frame() replaces it.
    for (const auto& e : rig.input.applied()) recording.events.push_back({f + 1, e});
    seen.push_back(rig.input.describe());
    // The edge is kept beside the description so that the replay is compared on presses as well.
    jump_pressed.push_back(rig.input.button_down("Jump"));
  }
  const testing::TempContent dir;
  const auto file = dir.path("recording.json");
  recording.save(file);
  const InputScript loaded = InputScript::load(file);

  InputState replay;
  ScriptPlayer player(loaded);
  for (std::size_t f = 0; f < frames.size(); ++f) {
    // feed() queues the events of this frame and begin_frame() applies them, so the order matters:
    // the other way round, the replay would lag one frame behind.
    player.feed(f + 1, replay);
    replay.begin_frame();
    EXPECT_EQ(replay.describe(), seen[f]) << "frame " << f + 1;
    EXPECT_EQ(replay.button_down("Jump"), jump_pressed[f]) << "frame " << f + 1;
  }
}

// ---- menus ------------------------------------------------------------------------------

// Play keeps jumping and pausing apart; in menus both answer the menus' choose key.
constexpr const char* kMenuBindings = R"({
  "buttons": {"Jump": {"keys": ["Z"], "pad": ["A"]}, "Pause": {"keys": ["Return"], "pad": ["Start"]},
              "Choose": {"keys": ["Return", "Z"], "pad": ["A"]}},
  "menus": {"Jump": ["Choose"], "Pause": ["Choose"]}})";

// One frame as the windowed loop runs it; `menu`: a menu ran in it and asked for its bindings.
void frame(DeviceRig& rig, bool menu) {
  // The order makes a menu's request count from the next frame: input is applied first, then the
  // menu asks, and after_frame() picks the bindings for what follows. The request lasts one frame,
  // so an open menu must repeat it.
  rig.frame();
  if (menu) rig.input.want_menu_bindings();
  rig.devices.after_frame(rig.input);
}

// Sends both halves before any frame runs, so the next frame shows button_down() and nothing stays
// held for later steps.
void tap(DeviceRig& rig, SDL_Scancode key) { rig.send(key_event(key, true)).send(key_event(key, false)); }

TEST(InputDevicesMenus, MenuSourcesAnswerOnlyWhileAMenuAsks) {
  DeviceRig rig(kMenuBindings);
  tap(rig, SDL_SCANCODE_RETURN);
  frame(rig, true);  // the Enter that pauses; the menu runs from this frame
  EXPECT_TRUE(rig.input.button_down("Pause"));
  EXPECT_FALSE(rig.input.button_down("Jump")) << "in play Enter does not jump";

  tap(rig, SDL_SCANCODE_RETURN);
  // The previous frame asked for menu bindings, so Return now reaches Jump as well, through the
  // Choose keys listed for it under "menus".
  frame(rig, true);
  EXPECT_TRUE(rig.input.button_down("Pause"));
  EXPECT_TRUE(rig.input.button_down("Jump")) << "in a menu Enter answers every name";
  tap(rig, SDL_SCANCODE_Z);
  // This frame does not ask, but its input still uses the menu bindings requested in the frame
  // before; play bindings return with the next one.
  frame(rig, false);  // the menu closes in this frame
  EXPECT_TRUE(rig.input.button_down("Pause")) << "and Z too";

  tap(rig, SDL_SCANCODE_Z);
  frame(rig, false);
  EXPECT_TRUE(rig.input.button_down("Jump"));
  EXPECT_FALSE(rig.input.button_down("Pause")) << "the first jump after the menu does not pause";
}

// Switching bindings must not turn a held key into a press of the names it newly answers to. Such
// a source is ignored for those names until it has been let go once.
TEST(InputDevicesMenus, WhatIsHeldAsAMenuOpensWaitsForItsRelease) {
  DeviceRig rig(kMenuBindings);
  rig.devices.connect_pad(3);
  rig.send(key_event(SDL_SCANCODE_Z, true));
  // Goes straight to the devices without an SDL event. Z and pad A now both hold Jump, and both
  // are also Choose sources that Pause gains in the menu.
  rig.devices.pad_button_changed(3, static_cast<int>(GamepadButton::a), true);
  frame(rig, true);
  for (int f = 0; f < 3; ++f) {
    frame(rig, true);
    EXPECT_FALSE(rig.input.button("Pause")) << "the held jump does not choose, frame " << f;
  }
  rig.send(key_event(SDL_SCANCODE_Z, false));
  frame(rig, true);
  EXPECT_FALSE(rig.input.button("Pause")) << "pad A still holds it";
  // The last held source lifts. Pause never went down, so this must not give it a release edge
  // either.
  rig.devices.pad_button_changed(3, static_cast<int>(GamepadButton::a), false);
  frame(rig, true);
  EXPECT_FALSE(rig.input.button_up("Pause")) << "what was never pressed is not released";
  // A has been released since the menu opened, so this press counts for both names that answer
  // Choose.
  rig.devices.pad_button_changed(3, static_cast<int>(GamepadButton::a), true);
  frame(rig, true);
  EXPECT_TRUE(rig.input.button_down("Pause")) << "a new press chooses";
  EXPECT_TRUE(rig.input.button("Jump"));
}

}  // namespace
}  // namespace torvund
