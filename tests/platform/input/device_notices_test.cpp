// The devices' notices: the window losing focus and a player's pad being unplugged arrive as
// one-frame presses of named buttons, beside the releases those events already cause, and as
// applied input events (what a recording keeps).

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/input/input_test_support.hpp"

namespace torvund::testing {
namespace {

SDL_Event window_event(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

SDL_Event app_event(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

bool applied_press(const InputState& input, const std::string& name) {
  const auto& a = input.applied();
  return std::any_of(a.begin(), a.end(), [&](const InputEvent& e) {
    return e.kind == InputEvent::Kind::button && e.name == name && e.value == 1.0f;
  });
}

TEST(DeviceNotices, PadRemovedNamesFollowThePlayers) {
  EXPECT_EQ(pad_removed_button(1), "PadRemoved");
  EXPECT_EQ(pad_removed_button(2), "PadRemoved2");
}

TEST(DeviceNotices, FocusLossIsAOneFramePressBesideTheReleases) {
  for (const SDL_Event& lost : {window_event(SDL_WINDOWEVENT_FOCUS_LOST), app_event(SDL_APP_WILLENTERBACKGROUND)}) {
    DeviceRig rig;
    rig.send(key_event(SDL_SCANCODE_Z, true)).frame();
    ASSERT_TRUE(rig.input.button("Jump"));
    ASSERT_FALSE(rig.input.button_down(std::string(kFocusLostButton)));

    rig.send(lost).frame();
    EXPECT_TRUE(rig.input.button_down(std::string(kFocusLostButton)));
    EXPECT_FALSE(rig.input.button(std::string(kFocusLostButton))) << "never held";
    EXPECT_TRUE(rig.input.button_up("Jump"));
    EXPECT_TRUE(applied_press(rig.input, std::string(kFocusLostButton))) << "recorded like any input";
    EXPECT_EQ(rig.input.describe(), "");

    rig.frame();
    EXPECT_FALSE(rig.input.button_down(std::string(kFocusLostButton)));
  }
}

// Prompts name the keys of the device a player holds: the kind in use reaches InputState as a
// notice when it changes, and only then (so a recording keeps it, and repeats cost nothing).
TEST(DeviceNotices, TheDeviceInUseIsNotedWhenAPlayerTakesUpAnotherKind) {
  DeviceRig rig;
  rig.devices.connect_pad(10);
  rig.frame();
  EXPECT_EQ(rig.input.device_in_use(), std::nullopt) << "nothing used yet";

  rig.send(key_event(SDL_SCANCODE_Z, true)).frame();
  EXPECT_EQ(rig.input.device_in_use(), InputDevice::keyboard);
  EXPECT_TRUE(applied_press(rig.input, std::string(kUsingKeyboardButton)));
  rig.send(key_event(SDL_SCANCODE_Z, false)).send(key_event(SDL_SCANCODE_X, true)).frame();
  EXPECT_FALSE(applied_press(rig.input, std::string(kUsingKeyboardButton))) << "once per change";

  rig.send(pad_axis_event(10, SDL_CONTROLLER_AXIS_LEFTX, 0.1f)).frame();
  EXPECT_EQ(rig.input.device_in_use(), InputDevice::keyboard) << "a stick resting in its dead zone";
  rig.send(pad_button_event(10, SDL_CONTROLLER_BUTTON_A, true)).frame();
  EXPECT_EQ(rig.input.device_in_use(), InputDevice::pad);
  EXPECT_TRUE(applied_press(rig.input, std::string(kUsingPadButton)));

  rig.send(finger_event(SDL_FINGERDOWN, 1, 0.85f, 0.85f)).frame();
  EXPECT_EQ(rig.input.device_in_use(), InputDevice::touch);

  // Played back from what was applied, a fresh InputState comes to the same.
  InputState replay;
  for (const InputEvent& e : rig.input.applied()) replay.queue(e);
  replay.begin_frame();
  EXPECT_EQ(replay.device_in_use(), InputDevice::touch);
}

TEST(DeviceNotices, OtherWindowEventsSendNothing) {
  DeviceRig rig;
  rig.send(window_event(SDL_WINDOWEVENT_FOCUS_GAINED)).send(window_event(SDL_WINDOWEVENT_RESIZED)).frame();
  EXPECT_TRUE(rig.input.applied().empty());
}

// Pads 1 and 2 drive the players, pad 3 waits. Unplugging each tells whose pad it was; the
// waiting pad that takes a freed slot is not a removal.
TEST(DeviceNotices, UnpluggedPadTellsWhichPlayerLostIt) {
  struct Case {
    const char* name;
    SDL_JoystickID unplugged;
    bool player1;
    bool player2;
  };
  for (const Case c : {Case{"player 1", 10, true, false}, Case{"player 2", 11, false, true},
                       Case{"waiting", 12, false, false}, Case{"unknown", 99, false, false}}) {
    SCOPED_TRACE(c.name);
    DeviceRig rig;
    for (SDL_JoystickID id : {10, 11, 12}) rig.devices.connect_pad(id);
    rig.frame();
    rig.send(pad_device_event(SDL_CONTROLLERDEVICEREMOVED, c.unplugged)).frame();
    EXPECT_EQ(rig.input.button_down("PadRemoved"), c.player1);
    EXPECT_EQ(rig.input.button_down("PadRemoved2"), c.player2);
    EXPECT_FALSE(rig.input.button("PadRemoved"));
    EXPECT_FALSE(rig.input.button("PadRemoved2"));
    rig.frame();
    EXPECT_FALSE(rig.input.button_down("PadRemoved"));
    EXPECT_FALSE(rig.input.button_down("PadRemoved2"));
  }
}

}  // namespace
}  // namespace torvund::testing
