/*
 * Moves a due time on by one period per call and returns the wait left.
 */
#include "platform/backend/frame_pacer.hpp"

namespace torvund {

double FramePacer::wait_seconds(double now) {
  if (next_ < 0.0) next_ = now;
  next_ += period_;
  const double wait = next_ - now;
  // With a period of 0.1 and a last due time of 1.0, a call at 1.25 gets -0.15 and restarts from
  // 1.25.
  if (wait < -period_) {
    next_ = now;
    return 0.0;
  }
  return wait > 0.0 ? wait : 0.0;
}

}  // namespace torvund
