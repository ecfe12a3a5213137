#pragma once

namespace torvund {

// Keeps frames on a steady schedule without vertical sync: each frame is due one period after
// the previous one was due, so short delays are made up; a frame more than a period late
// starts a new schedule rather than hurrying the ones after it.
class FramePacer {
 public:
  explicit FramePacer(double frames_per_second = 60.0)
      : period_(frames_per_second > 0.0 ? 1.0 / frames_per_second : 0.0) {}

  // Seconds to wait, from `now` (any steady clock), until the next frame is due.
  double wait_seconds(double now);
  // Starts a new schedule at `now` (after a pause such as a lost focus).
  void restart(double now) { next_ = now; }
  double period() const { return period_; }

 private:
  double period_;
  double next_ = -1.0;
};

}  // namespace torvund
