// Sprite assets: PNG only, sizes from the header before any decoding, safe names, sheets.

#include "platform/render/sprite_library.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/render/render_fixture.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A PNG signature and header claiming w x h, followed by bytes that are no image.
std::string fake_png(std::uint32_t w, std::uint32_t h) {
  // The eight signature bytes that open a PNG file.
  std::string s = "\x89PNG\r\n\x1a\n";
  // The explicit length 8 keeps the leading zero bytes, which would otherwise end the string at
  // once. They are the chunk length, 13, followed by the chunk type.
  s += std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores sizes with the high byte first: 9000 is 0x2328 and goes out as 00 00 23 28.
  for (const std::uint32_t v : {w, h}) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xffu);
  }
  s += std::string(32, '\x7f');
  return s;
}

class SpriteAssets : public ::testing::Test {
 protected:
  // Takes messages of every level, so an empty list means that nothing was logged at all. The sink
  // is declared last and therefore goes first, before the list it writes to.
  SpriteAssets() : sink_([this](LogLevel, std::string_view text) { warnings.emplace_back(text); }) {}
  SpriteLibrary library() { return SpriteLibrary(folder.root() / "sprites"); }

  ContentFolder folder;
  std::vector<std::string> warnings;

 private:
  ScopedLogSink sink_;
};

TEST_F(SpriteAssets, AGoodPngIsMeasuredFromItsHeaderAndDecodedOnDemand) {
  // Two colours, so that the checks below notice swapped channels or a wrong texel order.
  folder.png("hero", 5, 3, [](int x, int) { return x == 0 ? kRed : kBlue; });
  SpriteLibrary lib = library();
  const SpriteSheet* sheet = lib.sheet("hero");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->width, 5);
  EXPECT_EQ(sheet->height, 3);
  SDL_Surface* pixels = lib.pixels("hero");
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->w, 5);
  const auto* row = static_cast<const std::uint8_t*>(pixels->pixels);
  EXPECT_EQ(row[0], 255);      // red at x 0
  EXPECT_EQ(row[4 + 2], 255);  // blue at x 1
  EXPECT_TRUE(warnings.empty());
}

// The size cap is checked on the header, so an oversized image is refused before anything
// would be decoded; a header that passes but hides a broken image fails only at decoding.
TEST_F(SpriteAssets, SizeIsCheckedBeforeDecoding) {
  // Only the width breaks the limit of 8192; the height of 16 is fine.
  folder.write("sprites/huge.png", fake_png(9000, 16));
  folder.write("sprites/broken.png", fake_png(16, 16));
  SpriteLibrary lib = library();
  EXPECT_EQ(lib.sheet("huge"), nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("9000x16, more than 8192 a side"));

  // Within the side limit both ways, but 256 MiB once decoded.
  folder.write("sprites/square.png", fake_png(8192, 8192));
  // 8192 x 8192 is 67108864 texels, four times the total allowed. The file was written after the
  // library was made, so the lookup must go to the disk when asked.
  EXPECT_EQ(lib.sheet("square"), nullptr);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_THAT(warnings[1], HasSubstr("8192x8192, more than 16777216 texels"));
  folder.write("sprites/strip.png", fake_png(8192, 2048));
  // 8192 x 2048 is exactly 16777216 texels: the limit itself is still accepted.
  EXPECT_NE(lib.sheet("strip"), nullptr);
  warnings.clear();

  ASSERT_NE(lib.sheet("broken"), nullptr);
  EXPECT_EQ(lib.pixels("broken"), nullptr);
  // Asking again must not warn again; the count below stays at one for both calls and the sheet
  // lookup.
  EXPECT_EQ(lib.pixels("broken"), nullptr);
  EXPECT_EQ(lib.sheet("broken"), nullptr);  // known bad from now on
  EXPECT_EQ(warnings.size(), 1u);
}

// libpng prints its own "libpng error: ..." lines; they belong in our one warning instead.
TEST_F(SpriteAssets, TheDecodersOwnWordsGoIntoTheOneWarning) {
  folder.png("hero", 5, 3, [](int, int) { return kRed; });
  const fs::path file = folder.root() / "sprites/hero.png";
  std::string bytes;
  {
    // The inner scope closes the file before it is written again.
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto idat = bytes.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  // Four bytes of chunk type and one of data precede this byte, the second of the zlib header.
  // That header must be a multiple of 31 as a 16-bit number; flipping these bits shifts it by an
  // odd amount from 43 to 85, never a multiple of 31, so the check breaks whatever the byte was.
  bytes[idat + 5] = static_cast<char>(bytes[idat + 5] ^ 0x55);  // the compressed stream's header
  folder.write("sprites/hero.png", bytes);

  SpriteLibrary lib = library();
  ::testing::internal::CaptureStderr();
  // Stderr is captured around this call because the decoder would print there directly, past the
  // log sink.
  EXPECT_EQ(lib.pixels("hero"), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr(file.string() + ": cannot decode: "));
  EXPECT_THAT(warnings[0], HasSubstr("(libpng error: IDAT: "));
  // The decoder's text must be folded in without its line break, to keep the warning on one line.
  EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
}

TEST_F(SpriteAssets, OnlyPlainNamesOfPngFilesInsideTheFolderAreRead) {
  folder.solid_png("secret", 2, 2, kRed);
  std::filesystem::rename(folder.sprite_file("secret"), folder.root() / "secret.png");  // beside the folder
  // The link sits inside the folder under a plain name, but leads to a real PNG outside it.
  std::filesystem::create_symlink(folder.root() / "secret.png", folder.sprite_file("link"));
  folder.write("sprites/photo.png", "\xff\xd8\xff\xe0 a JPEG, not a PNG");
  SpriteLibrary lib = library();
  // The two paths to "secret" lead to a PNG that exists, so they must fail for the name and not
  // for a missing file. "photo" has the right extension but the wrong leading bytes.
  for (const char* name : {"../secret", "/etc/hostname", "a/../../secret", ".hidden", "link", "photo", "absent"}) {
    EXPECT_EQ(lib.sheet(name), nullptr) << name;
    EXPECT_EQ(lib.pixels(name), nullptr) << name;
  }
  EXPECT_FALSE(lib.exists("../secret"));
  EXPECT_FALSE(lib.exists("link"));
  // Seven names, each asked for through sheet() and pixels(), and two of them through exists() as
  // well: repeats add no warning.
  EXPECT_EQ(warnings.size(), 7u);  // once each
}

// Animations name frames as SHEET/FRAME; a file of that name, if there is one, comes first.
TEST_F(SpriteAssets, ASheetFrameGoesBySheetSlashFrame) {
  folder.solid_png("hero", 32, 16, kRed);
  // The 32x16 image holds two cells of 16x16: idle covers x 0 to 16 and jump x 16 to 32.
  folder.write("sprites/hero.json", R"({"grid": {"cellSize": [16, 16], "names": ["idle", "jump"]}})");
  // Competes with the sheet's own idle frame; the 4x4 size tells below which one was found.
  folder.solid_png("hero/idle", 4, 4, kBlue);
  SpriteLibrary lib = library();

  const auto jump = lib.find("hero/jump");
  ASSERT_TRUE(jump);
  EXPECT_EQ(*jump->texture, "hero");
  EXPECT_EQ(jump->texels.min, (Vec2{16, 0}));
  EXPECT_EQ(jump->texels.max, (Vec2{32, 16}));
  EXPECT_TRUE(lib.exists("hero/jump"));
  EXPECT_EQ(lib.pixels("hero/jump"), nullptr);  // not an image of its own
  // The form with sheet and frame apart reaches the same texture as the joined name.
  EXPECT_EQ(*lib.find("hero", "jump")->texture, "hero");

  const auto idle = lib.find("hero/idle");
  ASSERT_TRUE(idle);
  EXPECT_EQ(*idle->texture, "hero/idle");
  EXPECT_EQ(idle->texels.max, (Vec2{4, 4}));

  EXPECT_TRUE(warnings.empty());
  EXPECT_FALSE(lib.exists("hero/fly"));
  EXPECT_FALSE(lib.find("hero/jump", "idle"));  // a frame has no frames
  EXPECT_FALSE(lib.exists("villain/walk"));
  // One warning for each of the three failed lookups above; the successful ones logged nothing.
  EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(SpriteAssets, ABadSheetMakesTheSpriteMissing) {
  folder.solid_png("hero", 8, 8, kRed);
  // A frame is x, y, width, height: 0 + 9 passes the image's right edge at 8.
  folder.write("sprites/hero.json", R"({"frames": {"big": [0, 0, 9, 8]}})");
  SpriteLibrary lib = library();
  EXPECT_EQ(lib.sheet("hero"), nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("frame 'big' [0, 0, 9, 8] is not inside the 8x8 image"));
}

// One sheet description and what it should give when read for a 64x32 image. The count covers cell
// numbers and names together, while the error is just a part of the message.
struct SheetCase {
  const char* name;
  const char* json;
  std::vector<std::pair<std::string, Rect>> frames;  // some of the frames expected
  std::size_t count;
  const char* error;  // nullptr: reads
};

class SpriteSheets : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SpriteSheets, DescriptionsReadIntoFrames) {
  const auto& c = GetParam();
  const Json j = Json::parse(c.json);
  if (c.error) {
    try {
      parse_sprite_sheet(j, 64, 32);
      // Reached when a description that should be refused was accepted; it ends the test as
      // failed.
      FAIL() << "read";
    } catch (const FieldError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error));
    }
    return;
  }
  const SpriteSheet s = parse_sprite_sheet(j, 64, 32);
  EXPECT_EQ(s.frames.size(), c.count);
  for (const auto& [name, rect] : c.frames) {
    const auto r = s.frame(name);
    ASSERT_TRUE(r) << name;
    EXPECT_EQ(r->min, rect.min) << name;
    EXPECT_EQ(r->max, rect.max) << name;
  }
  EXPECT_EQ(s.frame("")->max, (Vec2{64, 32}));
}

// Cells run left to right, then down, and answer to their number as well as their name. In the
// first case 16x16 cells make 4 columns and 2 rows; count keeps 6 of the 8, and 6 numbers plus 4
// names give 10 frames. Cell 5 is row 1, column 1, hence (16, 16) to (32, 32). Among the refused,
// nine cells exceed those 8, and a frame at x 60 with width 8 ends at 68, past 64. Case names
// become test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SpriteSheets,
    ::testing::Values(
        SheetCase{"named_grid_as_the_pixel_art_tool_writes",
                  R"({"grid": {"cellSize": [16, 16], "count": 6, "names": ["idle", "walk1", "walk2", "jump"]}})",
                  {{"idle", {{0, 0}, {16, 16}}}, {"jump", {{48, 0}, {64, 16}}}, {"5", {{16, 16}, {32, 32}}}},
                  10,
                  nullptr},
        SheetCase{"grid_of_every_cell",
                  R"({"grid": {"cellSize": [32, 16]}})",
                  {{"0", {{0, 0}, {32, 16}}}, {"3", {{32, 16}, {64, 32}}}},
                  4,
                  nullptr},
        SheetCase{"grid_and_frames",
                  R"({"grid": {"cellSize": [32, 32]}, "frames": {"eye": [8, 8, 4, 4]}})",
                  {{"eye", {{8, 8}, {12, 12}}}, {"1", {{32, 0}, {64, 32}}}},
                  3,
                  nullptr},
        SheetCase{"nothing_but_the_image", "{}", {}, 0, nullptr},
        SheetCase{"frame_outside", R"({"frames": {"a": [60, 0, 8, 8]}})", {}, 0, "not inside the 64x32 image"},
        SheetCase{"named_twice",
                  R"({"grid": {"cellSize": [16, 16], "names": ["a"]}, "frames": {"a": [0, 0, 8, 8]}})",
                  {},
                  0,
                  "named twice"},
        SheetCase{"too_many_cells", R"({"grid": {"cellSize": [16, 16], "count": 9}})", {}, 0, "do not fit"},
        SheetCase{"more_names_than_cells",
                  R"({"grid": {"cellSize": [32, 32], "count": 1, "names": ["a", "b"]}})",
                  {},
                  0,
                  "more names than cells"},
        SheetCase{"cells_larger_than_the_image", R"({"grid": {"cellSize": [80, 16]}})", {}, 0, "do not fit the"},
        SheetCase{"unknown_key", R"({"pivot": [0, 0]})", {}, 0, "unknown key 'pivot'"},
        SheetCase{"negative_number", R"({"frames": {"a": [-1, 0, 8, 8]}})", {}, 0, "out of range"}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace torvund::testing
