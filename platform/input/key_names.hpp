#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/input/device_codes.hpp"

namespace torvund {

// The stable names of keyboard keys (docs/input-bindings.md), used by bindings and by the few
// components that read keys directly (InputState::key("Escape")).
//
// A name stands for a physical key (device_codes.hpp) and is spelled after the key's label on a
// US layout: "A" is the key right of Caps Lock on every layout, so WASD keeps its shape on
// AZERTY or Dvorak. The set is closed: keys without a name here produce no input.
struct KeyName {
  Key key;
  std::string_view name;
};

// Every named key, in a stable order (documentation, tests).
std::span<const KeyName> all_key_names();
// The name of a key, or "" for a key without one.
std::string_view key_name(Key key);
// The key of a name (exact spelling), or nothing.
std::optional<Key> key_named(std::string_view name);

}  // namespace torvund
