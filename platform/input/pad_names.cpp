/*
 * Holds two constant tables that pair controller buttons and axes with their text names, and finds
 * an entry by name with a plain search. Buttons and axes are looked up separately, so the caller
 * decides which kind a name means.
 */
#include "platform/input/pad_names.hpp"

#include <array>

namespace torvund {
namespace {

// The triggers appear here and again among the axes under the same names, so "LeftTrigger" is
// found by both lookups.
constexpr std::array kButtons = {
    PadButtonName{GamepadButton::a, "A"},
    PadButtonName{GamepadButton::b, "B"},
    PadButtonName{GamepadButton::x, "X"},
    PadButtonName{GamepadButton::y, "Y"},
    PadButtonName{GamepadButton::back, "Back"},
    PadButtonName{GamepadButton::guide, "Guide"},
    PadButtonName{GamepadButton::start, "Start"},
    PadButtonName{GamepadButton::left_stick, "LeftStick"},
    PadButtonName{GamepadButton::right_stick, "RightStick"},
    PadButtonName{GamepadButton::left_shoulder, "LeftShoulder"},
    PadButtonName{GamepadButton::right_shoulder, "RightShoulder"},
    PadButtonName{GamepadButton::dpad_up, "DpadUp"},
    PadButtonName{GamepadButton::dpad_down, "DpadDown"},
    PadButtonName{GamepadButton::dpad_left, "DpadLeft"},
    PadButtonName{GamepadButton::dpad_right, "DpadRight"},
    PadButtonName{GamepadButton::misc, "Misc"},
    PadButtonName{GamepadButton::paddle1, "Paddle1"},
    PadButtonName{GamepadButton::paddle2, "Paddle2"},
    PadButtonName{GamepadButton::paddle3, "Paddle3"},
    PadButtonName{GamepadButton::paddle4, "Paddle4"},
    PadButtonName{GamepadButton::touchpad, "Touchpad"},
    PadButtonName{GamepadButton::left_trigger, "LeftTrigger"},
    PadButtonName{GamepadButton::right_trigger, "RightTrigger"},
};

constexpr std::array kAxes = {
    PadAxisName{GamepadAxis::left_x, "LeftX"},
    PadAxisName{GamepadAxis::left_y, "LeftY"},
    PadAxisName{GamepadAxis::right_x, "RightX"},
    PadAxisName{GamepadAxis::right_y, "RightY"},
    PadAxisName{GamepadAxis::left_trigger, "LeftTrigger"},
    PadAxisName{GamepadAxis::right_trigger, "RightTrigger"},
};

}  // namespace

// Both spans refer to the constant tables, so they stay valid for the whole run; code turning a
// button or axis back into text walks them.
std::span<const PadButtonName> all_pad_button_names() { return kButtons; }
std::span<const PadAxisName> all_pad_axis_names() { return kAxes; }

// Matching is exact, case included: "DpadUp" is found, "dpadup" gives nothing. The number returned
// is the enum value, not the position in the table.
std::optional<int> pad_button_named(std::string_view name) {
  for (const auto& b : kButtons) {
    if (b.name == name) return static_cast<int>(b.button);
  }
  return std::nullopt;
}

std::optional<GamepadAxis> pad_axis_named(std::string_view name) {
  for (const auto& a : kAxes) {
    if (a.name == name) return a.axis;
  }
  return std::nullopt;
}

}  // namespace torvund
