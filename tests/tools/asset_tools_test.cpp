// The content tools: pixel-art text to PNG (checked by decoding with SDL_image, not with our
// own reader) and sound scores to WAV (checked by SDL's WAV loader).

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/common/tool_error.hpp"
#include "tools/pixelart/pixel_art.hpp"
#include "tools/pixelart/png_writer.hpp"
#include "tools/synth/score.hpp"
#include "tools/synth/synth.hpp"
#include "tools/synth/wav_writer.hpp"

namespace torvund::testing {
namespace {

using ::testing::HasSubstr;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Decodes a PNG in memory with SDL_image, as RGBA32 so pixels can be compared as bytes.
Surface decode_png(const std::vector<std::uint8_t>& png) {
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  Surface loaded(IMG_LoadPNG_RW(rw));
  SDL_RWclose(rw);
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

pixelart::Rgba pixel(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
  const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(x) * 4;
  return {row[at], row[at + 1], row[at + 2], row[at + 3]};
}

TEST(PixelArt, TwoByTwoSourceRoundTripsThroughPng) {
  const auto art = pixelart::parse_pixel_art(
      "# two by two\n"
      "size 2 2\n"
      "palette\n"
      ". transparent\n"
      "r #ff0000\n"
      "g #00ff0080\n"
      "b #0000ff\n"
      "frame only\n"
      "r.\n"
      "gb\n",
      "two.txt");
  const Surface s = decode_png(pixelart::encode_png(art.sheet()));
  ASSERT_TRUE(s) << IMG_GetError();
  ASSERT_EQ(s->w, 2);
  ASSERT_EQ(s->h, 2);
  EXPECT_EQ(pixel(*s, 0, 0), (pixelart::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixel(*s, 1, 0).a, 0);
  EXPECT_EQ(pixel(*s, 0, 1), (pixelart::Rgba{0, 255, 0, 128}));
  EXPECT_EQ(pixel(*s, 1, 1), (pixelart::Rgba{0, 0, 255, 255}));
}

// Frames land in a grid of `columns`, and the description beside the image names them in the
// sprite library's grid form.
TEST(PixelArt, FramesFormAGridSheetWithTheirNames) {
  std::string text = "size 1 1\ncolumns 2\npalette\nw #ffffff\nk #000000\n";
  for (const char* f : {"a", "b", "c"}) text += std::string("frame ") + f + "\n" + (f[0] == 'b' ? "k" : "w") + "\n";
  const auto art = pixelart::parse_pixel_art(text, "grid.txt");
  const pixelart::Image sheet = art.sheet();
  ASSERT_EQ(sheet.width, 2);
  ASSERT_EQ(sheet.height, 2);
  EXPECT_EQ(sheet.at(1, 0), (pixelart::Rgba{0, 0, 0, 255}));        // b, second in the first row
  EXPECT_EQ(sheet.at(0, 1), (pixelart::Rgba{255, 255, 255, 255}));  // c starts the second row
  EXPECT_EQ(sheet.at(1, 1).a, 0);                                   // no fourth frame
  const auto j = nlohmann::json::parse(art.sheet_json());
  EXPECT_EQ(j["grid"]["cellSize"], nlohmann::json::array({1, 1}));
  EXPECT_EQ(j["grid"]["count"], 3);
  EXPECT_EQ(j["grid"]["names"], nlohmann::json::array({"a", "b", "c"}));
}

// A sheet wider than one stored deflate block (65535 bytes) still decodes.
TEST(PixelArt, LargeImagesSpanSeveralStoredBlocks) {
  pixelart::Image img(200, 100);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x)
      img.at(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
  }
  const Surface s = decode_png(pixelart::encode_png(img));
  ASSERT_TRUE(s) << IMG_GetError();
  EXPECT_EQ(pixel(*s, 199, 99), (pixelart::Rgba{199, 99, 7, 255}));
  EXPECT_EQ(pixel(*s, 3, 70), (pixelart::Rgba{3, 70, 7, 255}));
}

struct BadArt {
  const char* name;
  friend void PrintTo(const BadArt& c, std::ostream* os) { *os << c.name; }
  const char* text;
  const char* message;
};

class BadPixelArt : public ::testing::TestWithParam<BadArt> {};

TEST_P(BadPixelArt, NamesTheLine) {
  try {
    (void)pixelart::parse_pixel_art(GetParam().text, "bad.txt");
    FAIL() << "parsed";
  } catch (const tools::ToolError& e) {
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BadPixelArt,
    ::testing::Values(
        BadArt{"short_row", "size 2 1\npalette\nr #ff0000\nframe a\nr\n", "bad.txt:5: frame 'a' row 1 has 1 pixels"},
        BadArt{"unknown_colour", "size 1 1\npalette\nr #ff0000\nframe a\nq\n",
               "bad.txt:5: frame 'a' row 1: 'q' is not in"},
        BadArt{"missing_row", "size 1 2\npalette\nr #ff0000\nframe a\nr\n", "bad.txt:4: frame 'a' has 1 rows"},
        BadArt{"bad_colour", "size 1 1\npalette\nr #ff00\n", "bad.txt:3: colour '#ff00'"},
        BadArt{"frame_before_size", "frame a\n", "bad.txt:1: 'size' must come before the first frame"},
        BadArt{"numbered_frame", "size 1 1\npalette\nr #ff0000\nframe 0\nr\n", "bad.txt:4: 'frame' takes one name"}),
    [](const auto& i) { return std::string(i.param.name); });

synth::Score score_of(const char* json) { return synth::parse_score(json, "test.json"); }

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}

// A tenth of a second of A4 at 8000 Hz with no release: 800 samples, a 44-byte header, and
// 44 cycles of the square wave in it.
TEST(Synth, ShortNoteMakesWavOfExpectedHeaderAndLength) {
  const auto score = score_of(R"({"sampleRate": 8000, "instruments": {"beep": {"wave": "square", "attack": 0,
      "decay": 0, "sustain": 1, "release": 0}}, "tracks": [{"instrument": "beep", "notes": "A4:0.1"}]})");
  const auto samples = synth::render(score);
  ASSERT_EQ(samples.size(), 800u);
  const auto wav = synth::encode_wav(samples, score.sample_rate);
  ASSERT_EQ(wav.size(), 44u + 1600u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(le32(wav, 4), 36u + 1600u);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(le32(wav, 16), 16u);              // fmt chunk size
  EXPECT_EQ(le32(wav, 20), 1u | (1u << 16));  // PCM, one channel
  EXPECT_EQ(le32(wav, 24), 8000u);
  EXPECT_EQ(le32(wav, 28), 16000u);            // bytes per second
  EXPECT_EQ(le32(wav, 32), 2u | (16u << 16));  // block align, bits
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  EXPECT_EQ(le32(wav, 40), 1600u);

  // SDL reads it as what it says it is.
  SDL_AudioSpec wav_format{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &wav_format, &buf, &len),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(wav_format.freq, 8000);
  EXPECT_EQ(wav_format.format, AUDIO_S16LSB);
  EXPECT_EQ(wav_format.channels, 1);
  EXPECT_EQ(len, 1600u);
  SDL_FreeWAV(buf);

  int rises = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
  EXPECT_NEAR(rises, 44, 1);
}

// A one-shot sound lasts until its release has faded; a loop is exactly the score long and
// its tails come back at the start.
TEST(Synth, OneShotsRingOutAndLoopsWrapTheirTails) {
  const char* kScore = R"({"sampleRate": 8000, "tempo": 120, "loop": %s,
      "instruments": {"pad": {"wave": "sine", "attack": 0, "decay": 0, "sustain": 1, "release": 0.25}},
      "tracks": [{"instrument": "pad", "notes": "r:1 C4:1"}]})";
  char text[512];
  std::snprintf(text, sizeof text, kScore, "false");
  const auto once = synth::render(score_of(text));
  EXPECT_EQ(once.size(), 8000u + 2000u);  // two beats at 120 bpm, then the release
  std::snprintf(text, sizeof text, kScore, "true");
  const auto loop = synth::render(score_of(text));
  ASSERT_EQ(loop.size(), 8000u);
  // The first beat is a rest, so what sounds there is the release carried over.
  int loud = 0;
  for (std::size_t i = 0; i < 1000; ++i) loud += std::abs(loop[i]) > 1000;
  EXPECT_GT(loud, 100);
  for (std::size_t i = 2100; i < 4000; ++i) ASSERT_EQ(loop[i], 0) << i;
}

TEST(Synth, NotesParseToPitchesLengthsAndGlides) {
  synth::Note n;
  std::string why;
  ASSERT_TRUE(synth::parse_note("A4", n, why));
  EXPECT_THAT(n.pitches, ::testing::ElementsAre(69.0));
  EXPECT_DOUBLE_EQ(n.length, 1.0);
  ASSERT_TRUE(synth::parse_note("C4+E4+G4:0.5", n, why));
  EXPECT_THAT(n.pitches, ::testing::ElementsAre(60.0, 64.0, 67.0));
  EXPECT_DOUBLE_EQ(n.length, 0.5);
  ASSERT_TRUE(synth::parse_note("Bb3>F#4:2", n, why));
  EXPECT_THAT(n.pitches, ::testing::ElementsAre(58.0));
  EXPECT_DOUBLE_EQ(n.glide, 8.0);
  ASSERT_TRUE(synth::parse_note("r:3", n, why));
  EXPECT_TRUE(n.pitches.empty());
  EXPECT_FALSE(synth::parse_note("H4", n, why));
  EXPECT_FALSE(synth::parse_note("C4:0", n, why));
}

TEST(Synth, BadScoresNameThePlace) {
  try {
    (void)score_of(R"({"instruments": {"a": {"wave": "sine"}}, "tracks": [{"instrument": "a", "notes": "C4 X9"}]})");
    FAIL() << "parsed";
  } catch (const tools::ToolError& e) {
    EXPECT_THAT(e.what(), HasSubstr("test.json: 'tracks' > [0] > 'notes': note 2 'X9'"));
  }
  try {
    (void)score_of(R"({"instruments": {"a": {"wave": "organ"}}, "tracks": []})");
    FAIL() << "parsed";
  } catch (const tools::ToolError& e) {
    EXPECT_THAT(e.what(), HasSubstr("test.json: 'instruments' > 'a': 'wave'"));
  }
}

}  // namespace
}  // namespace torvund::testing
