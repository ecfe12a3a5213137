#include "platform/input/pad_names.hpp"

#include <array>

namespace torvund {
namespace {

constexpr std::array kButtons = {
    PadButtonName{SDL_CONTROLLER_BUTTON_A, "A"},
    PadButtonName{SDL_CONTROLLER_BUTTON_B, "B"},
    PadButtonName{SDL_CONTROLLER_BUTTON_X, "X"},
    PadButtonName{SDL_CONTROLLER_BUTTON_Y, "Y"},
    PadButtonName{SDL_CONTROLLER_BUTTON_BACK, "Back"},
    PadButtonName{SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},
    PadButtonName{SDL_CONTROLLER_BUTTON_START, "Start"},
    PadButtonName{SDL_CONTROLLER_BUTTON_LEFTSTICK, "LeftStick"},
    PadButtonName{SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RightStick"},
    PadButtonName{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShoulder"},
    PadButtonName{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RightShoulder"},
    PadButtonName{SDL_CONTROLLER_BUTTON_DPAD_UP, "DpadUp"},
    PadButtonName{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DpadDown"},
    PadButtonName{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DpadLeft"},
    PadButtonName{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "DpadRight"},
    PadButtonName{SDL_CONTROLLER_BUTTON_MISC1, "Misc"},
    PadButtonName{SDL_CONTROLLER_BUTTON_PADDLE1, "Paddle1"},
    PadButtonName{SDL_CONTROLLER_BUTTON_PADDLE2, "Paddle2"},
    PadButtonName{SDL_CONTROLLER_BUTTON_PADDLE3, "Paddle3"},
    PadButtonName{SDL_CONTROLLER_BUTTON_PADDLE4, "Paddle4"},
    PadButtonName{SDL_CONTROLLER_BUTTON_TOUCHPAD, "Touchpad"},
    PadButtonName{kPadLeftTriggerButton, "LeftTrigger"},
    PadButtonName{kPadRightTriggerButton, "RightTrigger"},
};

constexpr std::array kAxes = {
    PadAxisName{SDL_CONTROLLER_AXIS_LEFTX, "LeftX"},
    PadAxisName{SDL_CONTROLLER_AXIS_LEFTY, "LeftY"},
    PadAxisName{SDL_CONTROLLER_AXIS_RIGHTX, "RightX"},
    PadAxisName{SDL_CONTROLLER_AXIS_RIGHTY, "RightY"},
    PadAxisName{SDL_CONTROLLER_AXIS_TRIGGERLEFT, "LeftTrigger"},
    PadAxisName{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "RightTrigger"},
};

}  // namespace

std::span<const PadButtonName> all_pad_button_names() { return kButtons; }
std::span<const PadAxisName> all_pad_axis_names() { return kAxes; }

std::optional<int> pad_button_named(std::string_view name) {
  for (const auto& b : kButtons) {
    if (b.name == name) return b.button;
  }
  return std::nullopt;
}

std::optional<SDL_GameControllerAxis> pad_axis_named(std::string_view name) {
  for (const auto& a : kAxes) {
    if (a.name == name) return a.axis;
  }
  return std::nullopt;
}

}  // namespace torvund
