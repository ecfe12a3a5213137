#pragma once

#include <string>
#include <string_view>

#include "game_kit/texts.hpp"
#include "platform/input/input_state.hpp"

namespace torvund {

class Engine;

// The device a prompt names: the one the player last took up, else the one the machine
// suggests (a console's pad, a handheld's touch controls, a desktop's keyboard).
InputDevice prompt_device(Engine& engine);

// What the player presses for `button` in a menu on `device`, from the bindings in effect
// (the player's own included), named in `language`: "Enter", "Esc", "A", "B". Empty when
// nothing is bound.
std::string menu_key(Engine& engine, std::string_view button, InputDevice device, Language language);

// A key or button label ("Space", "Up / W", "D-pad up") as `language` names it: each part
// between " / " through the texts' "input.<part>", as it stands where they have none (letters,
// "Esc", a pad's "A").
std::string label_in(Engine& engine, std::string_view label, Language language);

// `text` with its "{key}" replaced by `key`.
std::string with_key(std::string text, std::string_view key);

}  // namespace torvund
