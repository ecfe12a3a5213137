#pragma once

#include <string>
#include <string_view>

#include "platform/input/input_state.hpp"

namespace torvund {

class Engine;

// The device a prompt names: the one the player last took up, else the one the machine
// suggests (a console's pad, a handheld's touch controls, a desktop's keyboard).
InputDevice prompt_device(Engine& engine);

// What the player presses for `button` in a menu on `device`, from the bindings in effect
// (the player's own included): "Enter", "Esc", "A", "B". Empty when nothing is bound.
std::string menu_key(Engine& engine, std::string_view button, InputDevice device);

// `text` with its "{key}" replaced by `key`.
std::string with_key(std::string text, std::string_view key);

}  // namespace torvund
