#pragma once

#include <string>

#include "platform/input/device_codes.hpp"

namespace torvund {

// What a legend or a prompt calls a key or a pad button: the label printed on it ("Enter",
// "Esc", "Up", "Keypad 3") and the usual names of pad buttons ("A", "LB", "D-pad up").
std::string key_label_of(Key key);
std::string pad_button_label_of(int pad_button);

}  // namespace torvund
