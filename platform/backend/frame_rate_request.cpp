#include "platform/backend/frame_rate_request.hpp"

#include <cmath>

namespace torvund {

void FrameRateRequest::request(double frames_per_second, bool vertical_sync) {
  vertical_sync_ = vertical_sync;
  if (!std::isfinite(frames_per_second) || frames_per_second <= 0.0) {
    frames_per_second_ = 0.0;
    return;
  }
  // A pacer divides by the rate: keep it in a range that gives a sensible period.
  frames_per_second_ = frames_per_second > kMaxFramesPerSecond ? kMaxFramesPerSecond : frames_per_second;
}

}  // namespace torvund
