// Every texel of an image reaches the screen, the last column and row included, also on the
// software renderer that headless runs and screenshots use.
#include <gtest/gtest.h>

#include "tests/platform/render/render_fixture.hpp"

namespace torvund::testing {
namespace {

// A 4x4 image with a red border round a green middle, drawn 1 unit = 36 pixels wide at the
// centre of the screen: every texel covers 9 pixels, the border on all four sides included.
TEST(TexelEdges, TheBorderOfAnImageShowsOnAllFourSides) {
  DrawFixture d;
  d.content.png("frame", 4, 4, [](int x, int y) { return (x == 0 || y == 0 || x == 3 || y == 3) ? kRed : kGreen; });
  d.camera().background = {0, 0, 1, 1};
  d.sprite("F", {0, 0, 0}, "frame");
  d.frame();
  const PixelImage img = d.backend.rasterise();
  struct Probe {
    int x, y;
    Pixel want;
  };
  for (const Probe p : {Probe{302, 180, kRed}, Probe{310, 180, kRed}, Probe{311, 180, kGreen}, Probe{328, 180, kGreen},
                        Probe{329, 180, kRed}, Probe{337, 180, kRed}, Probe{338, 180, kBlue}, Probe{320, 162, kRed},
                        Probe{320, 170, kRed}, Probe{320, 171, kGreen}, Probe{320, 189, kRed}, Probe{320, 197, kRed},
                        Probe{320, 198, kBlue}})
    EXPECT_EQ(img.at(p.x, p.y), p.want) << p.x << "," << p.y;
}

}  // namespace
}  // namespace torvund::testing
