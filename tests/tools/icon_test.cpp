// The desktop icon drawn from pixel art (tools/icon): enlarged by whole pixels, and refused
// when it could only come out blurred or stretched.
#include "tools/icon/icon.hpp"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/common/tool_error.hpp"
#include "tools/pixelart/pixel_art.hpp"

namespace torvund::testing {
namespace {

using ::testing::HasSubstr;

constexpr pixelart::Rgba kRed{255, 0, 0, 255};
constexpr pixelart::Rgba kClear{0, 0, 0, 0};
// Half-transparent, so the scaling test also notices an enlargement that loses or alters the
// alpha.
constexpr pixelart::Rgba kBlue{0, 0, 255, 128};

// At factor 3 the 2x1 image becomes 6x3: columns 0 to 2 repeat source pixel 0 and columns 3 to 5
// repeat pixel 1, on all three rows.
TEST(IconScale, EachPixelBecomesASquareOfItsColour) {
  pixelart::Image image(2, 1);
  image.at(0, 0) = kRed;
  image.at(1, 0) = kBlue;
  const pixelart::Image big = icon::scale_nearest(image, 3);
  ASSERT_EQ(big.width, 6);
  ASSERT_EQ(big.height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(big.at(x, y), x < 3 ? kRed : kBlue) << x << "," << y;
}

TEST(IconScale, SourceDrawnAtEverySizeItDivides) {
  const auto art =
      pixelart::parse_pixel_art("size 2 2\npalette\n. transparent\nr #ff0000\nframe icon\nr.\n.r\n", "icon.txt");
  // Size 2 is the art's own size, a factor of 1; 16 enlarges it eight times.
  for (const int size : {2, 4, 6, 16}) {
    const pixelart::Image icon = icon::icon_image(art, size, "icon.txt");
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    const int half = size / 2;
    // The art is red on its diagonal, so red is expected where x and y fall in the same half. At
    // size 6 (half 3), (4,5) is red and (4,1) is clear.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) EXPECT_EQ(icon.at(x, y), (x < half) == (y < half) ? kRed : kClear) << size;
  }
}

TEST(IconScale, RefusesArtThatWouldBlurOrStretch) {
  struct Case {
    const char* what;
    const char* source;
    int size;
    const char* message;
  };
  // Each source parses and breaks a single rule of the icon. The two-frame art is square and 4 is
  // a multiple of 2, so only the frame count can be refused.
  const Case cases[] = {
      {"two frames", "size 2 2\npalette\nr #ff0000\nframe a\nrr\nrr\nframe b\nrr\nrr\n", 4, "one frame, this has 2"},
      {"not square", "size 2 1\npalette\nr #ff0000\nframe a\nrr\n", 4, "square, this is 2x1"},
      {"size not a multiple", "size 2 2\npalette\nr #ff0000\nframe a\nrr\nrr\n", 5, "size 5 is not a whole multiple"},
      {"smaller than the art", "size 4 4\npalette\nr #ff0000\nframe a\nrrrr\nrrrr\nrrrr\nrrrr\n", 2,
       "size 2 is not a whole multiple"},
  };
  for (const Case& c : cases) {
    // Parsed outside the try, so a ToolError from the parser cannot pass for the icon's refusal.
    const auto art = pixelart::parse_pixel_art(c.source, "icon.txt");
    try {
      icon::icon_image(art, c.size, "icon.txt");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const tools::ToolError& e) {
      EXPECT_THAT(e.what(), HasSubstr("icon.txt: ")) << c.what;
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.what;
    }
  }
}

}  // namespace
}  // namespace torvund::testing
