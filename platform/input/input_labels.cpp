/*
 * Turns a button binding into the short text a prompt shows for it on a keyboard, pad or touch
 * screen. input_label() finds the binding and takes its first source on the asked device;
 * key_label() or pad_label() then words that source through the two tables below, falling back to
 * the stable names. menu_input_label() sits on top and tries the button's menu sources first. An
 * empty string means there is nothing to show, and no state is kept between calls.
 */
#include "platform/input/input_labels.hpp"

#include <array>
#include <utility>

#include "platform/input/key_names.hpp"
#include "platform/input/pad_names.hpp"

namespace torvund {
namespace {

// Keys whose stable name is not what is printed on them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 34> kKeyLabels{{
    {"Return", "Enter"},
    {"Escape", "Esc"},
    {"Backspace", "Backspace"},
    {"Space", "Space"},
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
    {"KeypadEnter", "Enter"},
    {"KeypadPlus", "Keypad +"},
    {"KeypadMinus", "Keypad -"},
    {"KeypadMultiply", "Keypad *"},
    {"KeypadDivide", "Keypad /"},
    {"KeypadPeriod", "Keypad ."},
    {"KeypadEquals", "Keypad ="},
    {"Minus", "-"},
    {"Equals", "="},
    {"LeftBracket", "["},
    {"RightBracket", "]"},
    {"Backslash", "\\"},
    {"Semicolon", ";"},
    {"Quote", "'"},
    {"BackQuote", "`"},
    {"Comma", ","},
    {"Slash", "/"},
}};

// Keyed by int so that the two trigger codes can stand beside the GamepadButton values. A button
// left out here gets its text from all_pad_button_names() in pad_label().
constexpr std::array<std::pair<int, std::string_view>, 12> kPadLabels{{
    {static_cast<int>(GamepadButton::back), "Back"},
    {static_cast<int>(GamepadButton::guide), "Guide"},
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
}};

}  // namespace

std::string key_label(const KeyChord& chord) {
  std::string out;
  if (chord.ctrl) out += "Ctrl+";
  if (chord.alt) out += "Alt+";
  if (chord.shift) out += "Shift+";
  const std::string_view name = key_name(chord.key);
  std::string_view label = name;
  for (const auto& [key, shown] : kKeyLabels)
    if (key == name) label = shown;
  // Digit keys lose their prefix: Digit5 with ctrl set gives "Ctrl+5".
  if (label.starts_with("Digit")) label.remove_prefix(5);
  // The length test limits this to a single character after "Keypad": Keypad7 becomes "Keypad 7",
  // while a table label such as "Keypad +" is 8 characters long and passes through unchanged.
  if (label.starts_with("Keypad") && label.size() == 7) {  // Keypad0 .. Keypad9
    out += "Keypad ";
    label.remove_prefix(6);
  }
  return out + std::string(label);
}

std::string pad_label(int pad_button) {
  for (const auto& [button, shown] : kPadLabels)
    if (button == pad_button) return std::string(shown);
  for (const PadButtonName& n : all_pad_button_names())
    if (static_cast<int>(n.button) == pad_button) return std::string(n.name);
  return {};
}

std::string input_label(const Bindings& bindings, std::string_view button, InputDevice device) {
  const ButtonBinding* b = bindings.button(button);
  if (b == nullptr) return {};
  switch (device) {
    case InputDevice::keyboard: return b->keys.empty() ? std::string() : key_label(b->keys.front());
    case InputDevice::pad: return b->pad.empty() ? std::string() : pad_label(b->pad.front());
    case InputDevice::touch:
      // Touch names are tried in binding order, and one the layout lacks is skipped. A control
      // with an empty label shows its name instead.
      for (const std::string& name : b->touch)
        for (const TouchLayout::Button& t : bindings.touch.buttons)
          if (t.name == name) return t.label.empty() ? t.name : t.label;
      return {};
  }
  return {};
}

std::string menu_input_label(const Bindings& bindings, std::string_view button, InputDevice device) {
  if (const ButtonBinding* b = bindings.button(button)) {
    // A source counts only if it yields a label on this device, so one bound to keys alone is
    // passed over for a pad prompt. Its own menu sources are not followed, as input_label() looks
    // at direct bindings only.
    for (const std::string& source : b->in_menus)
      if (std::string label = input_label(bindings, source, device); !label.empty()) return label;
  }
  return input_label(bindings, button, device);
}

}  // namespace torvund
