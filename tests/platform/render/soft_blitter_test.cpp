// The blitter's row runs (skip what is empty, copy what is opaque) must draw exactly what its
// plain per-pixel loop draws, for quads scaled up and down, mirrored, tinted and cut by the
// target's edges.

#include "platform/backend/soft_blitter.hpp"

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace torvund::testing {
namespace {

struct Canvas {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t{96} * 64, 0xff203040u);
  SoftPixels view() { return {pixels.data(), 96, 64, 96}; }
};

TEST(SoftBlitter, RowRunsDrawWhatThePlainLoopDraws) {
  // Holes, opaque stretches and see-through ones, as in pixel art.
  std::vector<std::uint32_t> texels(std::size_t{20} * 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x) {
      const std::uint32_t a = (x + 2 * y) % 7 == 0 ? 0u : ((x * y) % 5 == 1 ? 100u : 255u);
      texels[static_cast<std::size_t>(y) * 20 + static_cast<std::size_t>(x)] =
          (a << 24) | (static_cast<std::uint32_t>(x * 12) << 16) | (static_cast<std::uint32_t>(y * 20) << 8) | 77u;
    }
  }
  SoftPixels plain{texels.data(), 20, 12, 20};
  const RowRuns runs = RowRuns::of(plain);
  SoftPixels with_runs = plain;
  with_runs.runs = &runs;

  std::mt19937 random(11);
  auto coordinate = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  for (int round = 0; round < 300; ++round) {
    const float x0 = std::round(coordinate(-30.0f, 90.0f));
    const float y0 = std::round(coordinate(-20.0f, 60.0f));
    float w = std::round(coordinate(3.0f, 70.0f));
    const float h = std::round(coordinate(3.0f, 50.0f));
    if (round % 3 == 0) w = -w;  // mirrored
    const Rect src{{coordinate(0.0f, 6.0f), coordinate(0.0f, 4.0f)},
                   {coordinate(10.0f, 20.0f), coordinate(8.0f, 12.0f)}};
    const std::array<Vec2, 4> corners{Vec2{x0, y0}, Vec2{x0 + w, y0}, Vec2{x0 + w, y0 + h}, Vec2{x0, y0 + h}};
    const SoftBlitter::Rgba tint = round % 4 == 1 ? SoftBlitter::Rgba{200, 150, 90, 180} : SoftBlitter::Rgba{};
    Canvas a;
    Canvas b;
    SoftBlitter(a.view()).quad(&plain, src, corners, tint);
    SoftBlitter(b.view()).quad(&with_runs, src, corners, tint);
    ASSERT_EQ(a.pixels, b.pixels) << "round " << round;
  }
}

}  // namespace
}  // namespace torvund::testing
