/*
 * Turns one 64-bit seed into a repeatable stream of random numbers. Reseeding fills four state
 * words, next_u64 advances them, and the integer and float draws are computed from its output.
 * Results therefore depend on the number and order of earlier draws, so one extra call shifts what
 * follows.
 */
#include "platform/core/random.hpp"

namespace torvund {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t s = seed;
  // Each call also advances s, so the four words come from different inputs and cannot all be
  // zero, a state xoshiro could not leave.
  for (auto& word : state_) word = splitmix(s);
}

// xoshiro256**
std::uint64_t Random::next_u64() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::range_int(int a, int b) {
  if (b <= a) return a;
  // Widened before subtracting, since INT_MAX - INT_MIN does not fit in an int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps the draw exactly uniform.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  std::uint64_t r = next_u64();
  while (r >= limit) r = next_u64();
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1.
  const auto bits = static_cast<std::uint32_t>(next_u64() >> 40);
  return static_cast<float>(bits) / 16777215.0f;
}

float Random::range_float(float a, float b) {
  const float t = value();
  // The ends exactly, and nothing past them through rounding.
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  const float v = a + (b - a) * t;
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace torvund
