#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/input/device_codes.hpp"

namespace torvund {

// The names bindings use for the controls of a game controller (docs/input-bindings.md).
// The two triggers can also be read as buttons, held while pulled past half way. Axes read
// -1..1 with the Y axes +1 when the stick is pushed up (pads report down as positive), and
// triggers read 0..1.
struct PadButtonName {
  GamepadButton button;
  std::string_view name;
};
struct PadAxisName {
  GamepadAxis axis;
  std::string_view name;
};

std::span<const PadButtonName> all_pad_button_names();
std::span<const PadAxisName> all_pad_axis_names();
// The button as bindings keep it (a GamepadButton as a number).
std::optional<int> pad_button_named(std::string_view name);
std::optional<GamepadAxis> pad_axis_named(std::string_view name);

}  // namespace torvund
