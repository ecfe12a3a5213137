#pragma once

#include <cstddef>
#include <cstdint>

namespace torvund {

// The physical keys that have a name (key_names.hpp), numbered as USB keyboards report them
// (HID usage page 7). SDL numbers its scancodes the same way, so the backend passes them
// through; any other code is a key without a name.
enum class Key : std::uint16_t {
  unknown = 0,
  a = 4,
  b = 5,
  c = 6,
  d = 7,
  e = 8,
  f = 9,
  g = 10,
  h = 11,
  i = 12,
  j = 13,
  k = 14,
  l = 15,
  m = 16,
  n = 17,
  o = 18,
  p = 19,
  q = 20,
  r = 21,
  s = 22,
  t = 23,
  u = 24,
  v = 25,
  w = 26,
  x = 27,
  y = 28,
  z = 29,
  digit1 = 30,
  digit2 = 31,
  digit3 = 32,
  digit4 = 33,
  digit5 = 34,
  digit6 = 35,
  digit7 = 36,
  digit8 = 37,
  digit9 = 38,
  digit0 = 39,
  return_key = 40,
  escape = 41,
  backspace = 42,
  tab = 43,
  space = 44,
  minus = 45,
  equals = 46,
  left_bracket = 47,
  right_bracket = 48,
  backslash = 49,
  semicolon = 51,
  quote = 52,
  back_quote = 53,
  comma = 54,
  period = 55,
  slash = 56,
  caps_lock = 57,
  f1 = 58,
  f2 = 59,
  f3 = 60,
  f4 = 61,
  f5 = 62,
  f6 = 63,
  f7 = 64,
  f8 = 65,
  f9 = 66,
  f10 = 67,
  f11 = 68,
  f12 = 69,
  print_screen = 70,
  scroll_lock = 71,
  pause = 72,
  insert = 73,
  home = 74,
  page_up = 75,
  delete_key = 76,
  end_key = 77,
  page_down = 78,
  right_arrow = 79,
  left_arrow = 80,
  down_arrow = 81,
  up_arrow = 82,
  num_lock = 83,
  keypad_divide = 84,
  keypad_multiply = 85,
  keypad_minus = 86,
  keypad_plus = 87,
  keypad_enter = 88,
  keypad1 = 89,
  keypad2 = 90,
  keypad3 = 91,
  keypad4 = 92,
  keypad5 = 93,
  keypad6 = 94,
  keypad7 = 95,
  keypad8 = 96,
  keypad9 = 97,
  keypad0 = 98,
  keypad_period = 99,
  menu = 101,
  keypad_equals = 103,
  left_control = 224,
  left_shift = 225,
  left_alt = 226,
  left_super = 227,
  right_control = 228,
  right_shift = 229,
  right_alt = 230,
  right_super = 231,
};
// Every code a key can have.
inline constexpr std::size_t kKeyCount = 512;

// The buttons of a game controller, numbered as SDL numbers its game controller buttons (the
// backend passes them through), then the two triggers read as buttons.
enum class GamepadButton : std::uint8_t {
  a,
  b,
  x,
  y,
  back,
  guide,
  start,
  left_stick,
  right_stick,
  left_shoulder,
  right_shoulder,
  dpad_up,
  dpad_down,
  dpad_left,
  dpad_right,
  misc,
  paddle1,
  paddle2,
  paddle3,
  paddle4,
  touchpad,
  left_trigger,  // held while the trigger is pulled past half way
  right_trigger,
};
// Buttons a pad reports itself; the rest are triggers.
inline constexpr int kPadReportedButtons = static_cast<int>(GamepadButton::left_trigger);
inline constexpr int kPadLeftTriggerButton = static_cast<int>(GamepadButton::left_trigger);
inline constexpr int kPadRightTriggerButton = static_cast<int>(GamepadButton::right_trigger);
inline constexpr int kPadButtonCount = kPadRightTriggerButton + 1;

// The axes of a game controller, numbered as SDL numbers them.
enum class GamepadAxis : std::int8_t {
  invalid = -1,
  left_x,
  left_y,
  right_x,
  right_y,
  left_trigger,
  right_trigger,
};
inline constexpr std::size_t kPadAxisCount = 6;

// A connected pad, as the backend names it (SDL's joystick instance id).
using PadId = std::int32_t;

}  // namespace torvund
