#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/field_traits.hpp"

namespace torvund {

class Engine;

// The state of the running game as JSON: scene name and build index, frame, game time, time
// scale, every game-wide static field, and every scene object (name, tag, layer, active,
// world position, rotation, scale, parent) with each component's public fields. Objects come
// in creation order, so two runs that did the same things dump the same text.
Json dump_state(Engine& engine);

// A 64-bit FNV-1a hash of the dump, as 16 hex digits: what a recording stores every second.
std::string state_hash(Engine& engine);
std::string hash_text(const std::string& text);

}  // namespace torvund
