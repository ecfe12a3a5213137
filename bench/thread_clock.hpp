#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace torvund {

// This thread's CPU time. On a machine other work shares, a frame's wall time also holds the
// slices in which the thread was not running at all; its CPU time is what the frame cost.
struct ThreadClock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<ThreadClock, duration>;
  static time_point now() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec));
  }
};

}  // namespace torvund
