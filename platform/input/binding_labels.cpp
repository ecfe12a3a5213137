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

constexpr std::array<std::pair<int, std::string_view>, 12> kPadLabels{{
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "L3"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "R3"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right"},
    {kPadLeftTriggerButton, "LT"},
    {kPadRightTriggerButton, "RT"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},
}};

}  // namespace

std::string key_label_of(SDL_Scancode key) {
  std::string_view label = key_name(key);
  for (const auto& [name, shown] : kKeyLabels)
    if (name == label) return std::string(shown);
  if (label.starts_with("Digit")) label.remove_prefix(5);
  if (label.starts_with("Keypad")) return "Num " + std::string(label.substr(6));
  return std::string(label);
}

std::string pad_button_label_of(int pad_button) {
  for (const auto& [button, shown] : kPadLabels)
    if (button == pad_button) return std::string(shown);
  for (const PadButtonName& n : all_pad_button_names())
    if (n.button == pad_button) return std::string(n.name);
  return {};
}

}  // namespace torvund
