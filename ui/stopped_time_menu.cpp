/*
 * Turns menu delays into whole frames and reads the stick and keys of a stopped-time menu through
 * that delay.
 */
#include "ui/stopped_time_menu.hpp"

#include <cmath>

namespace torvund::screens {
namespace {
constexpr float kStickThreshold = 0.01f;
}  // namespace

std::int64_t FrameClock::frames_in(float interval) {
  // A NaN, infinite, zero or negative interval holds nothing: ready() stays true on the same
  // frame.
  if (!std::isfinite(interval) || interval <= 0.0f) return 0;
  // Rounds to the nearest frame: 0.014 gives 1, and 0.004 gives 0, which is no hold.
  return static_cast<std::int64_t>(std::lround(interval / kPerFrame));
}

int selection_move(const InputState& input, FrameClock& clock, float interval) {
  const float stick = input.axis("XboxLeftStickVertical");
  const bool wanted[] = {stick > kStickThreshold, stick < -kStickThreshold, input.key_down("DownArrow"),
                         input.key_down("UpArrow")};
  // Matches `wanted` index by index, so the two arrays must be reordered together.
  const int moves[] = {-1, +1, +1, -1};
  for (int i = 0; i < 4; ++i) {
    if (wanted[i] && clock.ready()) {
      clock.hold(interval);
      return moves[i];
    }
  }
  return 0;
}

bool confirm_pressed(const InputState& input) { return input.key_down("Space") || input.button_down("XboxMenu"); }

}  // namespace torvund::screens
