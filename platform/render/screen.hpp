#pragma once

namespace torvund {

// The game draws every frame at this fixed size; a window shows it scaled by whole multiples
// (letterboxed), so pixel art stays sharp at any window size.
inline constexpr int kLogicalWidth = 640;
inline constexpr int kLogicalHeight = 360;

}  // namespace torvund
