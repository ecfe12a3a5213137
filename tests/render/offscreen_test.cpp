// Frames drawn to pixels without a display: SDL's software renderer offscreen, screenshots,
// and the game binary's --screenshot, headless and in a window on SDL's dummy video driver.

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backend/sdl_painter.hpp"
#include "platform/render/floor_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"
#include "tests/render/render_fixture.hpp"
#include "tests/support/run_binary.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A red 1x1 sprite at the origin covers pixels 302..337 x 162..197 of a blue background; a
// second, depth-only camera that draws only layer 5 adds a green one 4 units right.
class Offscreen : public ::testing::Test {
 protected:
  Offscreen() {
    d.content.solid_png("red", 4, 4, kRed);
    d.content.solid_png("green", 4, 4, kGreen);
    Camera& main = d.camera();
    main.background = {0, 0, 1, 1};
    main.culling_mask.bits = ~(1u << 5);
    Camera& overlay = d.camera("Overlay");
    overlay.depth = 1;
    overlay.clear = Camera::Clear::depth_only;
    overlay.culling_mask.bits = 1u << 5;
    d.sprite("Red", {0, 0, 0}, "red");
    d.sprite("Green", {4, 0, 0}, "green").object().set_layer(5);
  }
  DrawFixture d;
};

TEST_F(Offscreen, SpritesLandOnTheirPixelsOverTheBackground) {
  d.frame();
  const PixelImage img = d.backend.rasterise();
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 360);
  for (const auto [x, y] : {std::array{320, 180}, std::array{302, 162}, std::array{337, 197}})
    EXPECT_EQ(img.at(x, y), kRed) << x << "," << y;
  for (const auto [x, y] : {std::array{301, 180}, std::array{338, 180}, std::array{320, 161}, std::array{320, 198},
                            std::array{5, 5}, std::array{639, 359}})
    EXPECT_EQ(img.at(x, y), kBlue) << x << "," << y;
  // The depth-only camera kept the first camera's picture and drew over it.
  EXPECT_EQ(img.at(320 + 4 * 36, 180), kGreen);
}

// A long floor repeating its texture many times along a steep perspective is cut into
// pieces, some far thinner than a pixel: it must still cover its ground.
TEST_F(Offscreen, AFloorRepeatedIntoTheDistanceCoversItsGround) {
  auto& floor = d.f.make("Floor").add<FloorRenderer>();
  floor.sprite = "red";
  floor.size = {14, 6.5f};
  floor.perspective = 0.058f;
  floor.flip_y = true;
  floor.material().scale = {1, 40};
  floor.material().offset = {0, -24};
  d.frame();
  const PixelImage img = d.backend.rasterise();
  int red = 0;
  int looked = 0;
  for (int y = 70; y < 290; y += 3) {
    for (int x = 300; x < 340; x += 5) {
      ++looked;
      red += img.at(x, y) == kRed;
    }
  }
  EXPECT_EQ(red, looked);
}

// The software renderer draws mirrored quads from turned copies of their textures: a 4 x 4
// picture whose red grows to the right and green downward, at 36 pixels a texel.
TEST(OffscreenMirrors, AMirroredSpriteShowsItsPictureTurnedRound) {
  struct Case {
    const char* name;
    bool flip_x, flip_y;
  };
  for (const Case c : {Case{"plain", false, false}, Case{"left to right", true, false},
                       Case{"top to bottom", false, true}, Case{"both", true, true}}) {
    SCOPED_TRACE(c.name);
    DrawFixture d;
    d.content.png("grad", 4, 4, [](int x, int y) {
      return Pixel{static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 60), 0, 255};
    });
    d.camera();
    auto& s = d.sprite("S", {0, 0, 0}, "grad", {4, 4});
    s.flip_x = c.flip_x;
    s.flip_y = c.flip_y;
    d.frame();
    const PixelImage img = d.backend.rasterise();
    for (int ty = 0; ty < 4; ++ty) {
      for (int tx = 0; tx < 4; ++tx) {
        const Pixel p = img.at(248 + tx * 36 + 18, 108 + ty * 36 + 18);
        const int sx = c.flip_x ? 3 - tx : tx;
        const int sy = c.flip_y ? 3 - ty : ty;
        EXPECT_EQ(p.r, sx * 60) << tx << "," << ty;
        EXPECT_EQ(p.g, sy * 60) << tx << "," << ty;
      }
    }
  }
}

TEST_F(Offscreen, AScreenshotIsAPngOfTheLogicalScreen) {
  d.frame();
  const fs::path file = d.content.root() / "shot.png";
  ASSERT_TRUE(d.backend.save_screenshot(file));
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 640);
  EXPECT_EQ(png->h, 360);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* px = static_cast<const std::uint8_t*>(rgba->pixels) + 180 * rgba->pitch + 320 * 4;
  EXPECT_EQ((Pixel{px[0], px[1], px[2], px[3]}), kRed);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

TEST_F(Offscreen, TextDrawsInsideItsBox) {
  if (!fs::exists(SdlPainter::default_font_file())) GTEST_SKIP() << "no font at " << SdlPainter::default_font_file();
  SceneObject& hud = d.f.make("HUD");
  hud.add<Canvas>();
  SceneObject& label = d.f.make("Label", &hud);
  label.set_local_position({0, 120, 0});  // box 200x40 centred at (320, 60) on screen
  Text& t = label.add<Text>();
  t.size = {200, 40};
  t.text = "Torvund";
  t.font_size = 24;
  t.alignment = TextAlign::center;
  t.color = {1, 1, 1, 1};
  d.frame();
  const PixelImage img = d.backend.rasterise();
  int lit = 0;
  for (int y = 40; y < 80; ++y) {
    for (int x = 220; x < 420; ++x) lit += img.at(x, y).r > 128 && img.at(x, y).b > 128 && img.at(x, y).g > 128;
  }
  EXPECT_GT(lit, 50);
  for (int x = 0; x < 640; x += 7) {
    EXPECT_EQ(img.at(x, 30), kBlue);
    EXPECT_EQ(img.at(x, 90), kBlue);
  }
}

// A typed text grows line by line; drawn from the top of its box, its first line stays put.
TEST_F(Offscreen, TopAlignedTextKeepsItsFirstLineAsLinesAreAdded) {
  if (!fs::exists(SdlPainter::default_font_file())) GTEST_SKIP() << "no font at " << SdlPainter::default_font_file();
  SceneObject& hud = d.f.make("HUD");
  hud.add<Canvas>();
  SceneObject& label = d.f.make("Label", &hud);
  label.set_local_position({0, 0, 0});  // box 400x120 centred on the screen: rows 120..240
  Text& t = label.add<Text>();
  t.size = {400, 120};
  t.font_size = 16;
  t.color = {1, 1, 1, 1};
  // The first lit row of the frame's text.
  const auto first_lit_row = [&] {
    d.frame();
    const PixelImage img = d.backend.rasterise();
    for (int y = 0; y < 360; ++y)
      for (int x = 120; x < 520; ++x)
        if (img.at(x, y).r > 128 && img.at(x, y).g > 128 && img.at(x, y).b > 128) return y;
    return -1;
  };
  struct Case {
    TextVAlign valign;
    bool first_line_moves;
  };
  for (const Case c : {Case{TextVAlign::top, false}, Case{TextVAlign::middle, true}}) {
    t.vertical_alignment = c.valign;
    t.text = "One line";
    const int one = first_lit_row();
    t.text = "One line\nand two\nand three";
    const int three = first_lit_row();
    ASSERT_GE(one, 120);
    EXPECT_EQ(one != three, c.first_line_moves) << static_cast<int>(c.valign) << ": " << one << " / " << three;
    if (c.valign == TextVAlign::top) {
      EXPECT_LT(one, 130) << "at the top of the box";
    }
  }
}

void expect_png_of_logical_size(const fs::path& file) {
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << file << ": " << IMG_GetError();
  EXPECT_EQ(png->w, 640);
  EXPECT_EQ(png->h, 360);
  SDL_FreeSurface(png);
}

class ScreenshotOption : public ::testing::Test {
 protected:
  ContentFolder out;  // only for its folder
  fs::path shot = out.root() / "frame.png";
};

TEST_F(ScreenshotOption, HeadlessWritesThePngOfTheFrameAsked) {
  const auto r = run_binary("--headless --frames 3 --screenshot " + shot.string() + " --at-frame 2");
  ASSERT_EQ(r.code, 0) << r.output;
  expect_png_of_logical_size(shot);
}

TEST_F(ScreenshotOption, AFrameNeverReachedIsAnError) {
  const auto r = run_binary("--headless --frames 3 --screenshot " + shot.string() + " --at-frame 9");
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.output, HasSubstr("frame 9 was never drawn"));
  EXPECT_FALSE(fs::exists(shot));
}

// The windowed loop itself, on SDL's dummy video driver: no display needed.
TEST_F(ScreenshotOption, TheWindowedLoopRunsOnTheDummyDriver) {
  const auto r = run_binary("--windowed --frames 3 --settings " + (out.root() / "settings.json").string() +
                                " --screenshot " + shot.string() + " --at-frame 2",
                            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(r.code, 0) << r.output;
  expect_png_of_logical_size(shot);
}

}  // namespace
}  // namespace torvund::testing
