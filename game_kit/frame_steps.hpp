#pragma once

#include "platform/runtime/engine.hpp"

namespace torvund {

// Kinds that move by a fixed step a frame (not scaled by the frame time) hold still while the
// game time does (the pause menu, a stopped clock): a frame that advances no time takes no step.
inline bool time_stands_still(const Engine& engine) { return engine.time().delta_time() <= 0.0f; }

}  // namespace torvund
