#pragma once

#include <string>
#include <string_view>

#include "platform/input/bindings.hpp"
#include "platform/input/input_state.hpp"

namespace torvund {

// What a player presses for a named button on a kind of device, as a prompt names it: the
// button's first key ("Enter", "Esc", "Z", "Ctrl+Q"), first pad button ("A", "Start", "LB") or
// first touch button's label ("||"). Empty when the device has nothing bound to it (or the
// name is not a button).
std::string input_label(const Bindings& bindings, std::string_view button, InputDevice device);
// The same in a menu: the first of the button's menu sources that the device has, else the
// button's own label. A prompt in a menu names the menus' common key ("Enter" for "XboxMenu"
// and "XboxA" alike) rather than what the name means in play.
std::string menu_input_label(const Bindings& bindings, std::string_view button, InputDevice device);

// The label of one key chord and of one pad button.
std::string key_label(const KeyChord& chord);
std::string pad_label(int pad_button);

}  // namespace torvund
