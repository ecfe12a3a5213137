#pragma once

#include <optional>
#include <span>
#include <string_view>

#include <SDL_gamecontroller.h>

namespace torvund {

// The names bindings use for the controls of a game controller (docs/input-bindings.md).
// Buttons are SDL's game controller buttons; the two triggers can also be read as buttons,
// held while pulled past half way. Axes read -1..1 with the Y axes +1 when the stick is
// pushed up (SDL reports down as positive), and triggers read 0..1.
constexpr int kPadLeftTriggerButton = SDL_CONTROLLER_BUTTON_MAX;
constexpr int kPadRightTriggerButton = SDL_CONTROLLER_BUTTON_MAX + 1;
constexpr int kPadButtonCount = SDL_CONTROLLER_BUTTON_MAX + 2;

struct PadButtonName {
  int button;  // an SDL_GameControllerButton, or kPadLeftTriggerButton / kPadRightTriggerButton
  std::string_view name;
};
struct PadAxisName {
  SDL_GameControllerAxis axis;
  std::string_view name;
};

std::span<const PadButtonName> all_pad_button_names();
std::span<const PadAxisName> all_pad_axis_names();
std::optional<int> pad_button_named(std::string_view name);
std::optional<SDL_GameControllerAxis> pad_axis_named(std::string_view name);

}  // namespace torvund
