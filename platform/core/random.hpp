#pragma once

#include <cstdint>

namespace torvund {

// The game's one source of randomness. A fixed algorithm (not the standard library's
// distributions, whose results vary between library versions) so that a seed replays the same
// game on every build.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  // Uniform in [a, b); returns a when the range is empty.
  int range_int(int a, int b);
  // Uniform in [a, b], both ends included.
  float range_float(float a, float b);
  // Uniform in [0, 1].
  float value();
  std::uint64_t next_u64();

 private:
  std::uint64_t seed_ = 1;
  std::uint64_t state_[4] = {};
};

}  // namespace torvund
