/*
 * Turns key and pad button codes into the short text shown to the player. Both functions look in a
 * table of exceptions first and then fall back on the input's own stable name, so an input without
 * an exception still gets a label. They keep no state between calls.
 */
#include "platform/input/binding_labels.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "platform/input/key_names.hpp"
#include "platform/input/pad_names.hpp"

namespace torvund {
namespace {

// Keys whose stable name is not what is printed on them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 33> kKeyLabels{{
    {"Return", "Enter"},
    {"Escape", "Esc"},
    {"LeftArrow", "Left"},
    {"RightArrow", "Right"},
    {"UpArrow", "Up"},
    {"DownArrow", "Down"},
    {"LeftShift", "Shift"},
    {"RightShift", "Shift"},
    {"LeftControl", "Ctrl"},
    {"RightControl", "Ctrl"},
    {"LeftAlt", "Alt"},
    {"RightAlt", "Alt Gr"},
    {"PageUp", "Page Up"},
    {"PageDown", "Page Down"},
    {"CapsLock", "Caps Lock"},
    {"KeypadEnter", "Num Enter"},
    {"KeypadPlus", "Num +"},
    {"KeypadMinus", "Num -"},
    {"KeypadMultiply", "Num *"},
    {"KeypadDivide", "Num /"},
    {"KeypadPeriod", "Num ."},
    {"KeypadEquals", "Num ="},
    {"Minus", "-"},
    {"Equals", "="},
    {"LeftBracket", "["},
    {"RightBracket", "]"},
    {"Backslash", "\\"},
    {"Semicolon", ";"},
    {"Quote", "'"},
    {"BackQuote", "`"},
    {"Comma", ","},
    {"Period", "."},
    {"Slash", "/"},
}};

// Keyed by int because the triggers have button codes of their own beside the GamepadButton
// values.
constexpr std::array<std::pair<int, std::string_view>, 12> kPadLabels{{
    {static_cast<int>(GamepadButton::left_stick), "L3"},
    {static_cast<int>(GamepadButton::right_stick), "R3"},
    {static_cast<int>(GamepadButton::left_shoulder), "LB"},
    {static_cast<int>(GamepadButton::right_shoulder), "RB"},
    {static_cast<int>(GamepadButton::dpad_up), "D-pad up"},
    {static_cast<int>(GamepadButton::dpad_down), "D-pad down"},
    {static_cast<int>(GamepadButton::dpad_left), "D-pad left"},
    {static_cast<int>(GamepadButton::dpad_right), "D-pad right"},
    {kPadLeftTriggerButton, "LT"},
    {kPadRightTriggerButton, "RT"},
    {static_cast<int>(GamepadButton::back), "Back"},
    {static_cast<int>(GamepadButton::guide), "Guide"},
}};

}  // namespace

std::string key_label_of(Key key) {
  std::string_view label = key_name(key);
  for (const auto& [name, shown] : kKeyLabels)
    if (name == label) return std::string(shown);
  // Prefix rules cover families left out of the table: "Digit7" becomes "7" and "Keypad3" becomes
  // "Num 3". They run after the table, which gives "KeypadPlus" as "Num +"; the prefix rule alone
  // would make it "Num Plus".
  if (label.starts_with("Digit")) label.remove_prefix(5);
  if (label.starts_with("Keypad")) return "Num " + std::string(label.substr(6));
  return std::string(label);
}

std::string pad_button_label_of(int pad_button) {
  for (const auto& [button, shown] : kPadLabels)
    if (button == pad_button) return std::string(shown);
  for (const PadButtonName& n : all_pad_button_names())
    if (static_cast<int>(n.button) == pad_button) return std::string(n.name);
  // A code found in neither list gives an empty string, so callers must be ready for a missing
  // label.
  return {};
}

}  // namespace torvund
