#include "platform/time/game_time.hpp"

#include <cmath>

namespace torvund {

void GameTime::set_time_scale(float scale) { scale_ = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f; }

int GameTime::begin_frame(double real_seconds) {
  // A long stall (a breakpoint, a suspended laptop) must not turn into a burst of steps.
  constexpr double kMaxFrame = 0.25;
  if (!(real_seconds > 0.0)) real_seconds = 0.0;
  if (real_seconds > kMaxFrame) real_seconds = kMaxFrame;
  ++frame_;
  unscaled_delta_ = real_seconds;
  unscaled_time_ += real_seconds;
  delta_ = real_seconds * static_cast<double>(scale_);
  time_ += delta_;
  accumulator_ += delta_;
  int steps = 0;
  while (accumulator_ + kEpsilon >= kFixedStep) {
    accumulator_ -= kFixedStep;
    ++steps;
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  return steps;
}

void GameTime::begin_step() {
  in_physics_ = true;
  fixed_time_ += kFixedStep;
}

}  // namespace torvund
