// Sprite assets: bytes that start like a PNG become sprites/fuzzed.png (header checks, then
// the PNG decoder); other bytes become the frame sheet fuzzed.json beside a shipped image.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.hpp"
#include "platform/backend/sprite_pixels.hpp"
#include "platform/render/sprite_library.hpp"

using namespace torvund;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  static const auto folder = [] {
    const auto f = fuzz::scratch() / "sprites";
    fuzz::fs::create_directories(f);
    fuzz::fs::copy_file(TORVUND_CONTENT_DIR "/sprites/hero.png", f / "sheet.png");
    return f;
  }();
  std::error_code ec;
  fuzz::fs::remove(folder / "fuzzed.png", ec);
  fuzz::fs::remove(folder / "sheet.json", ec);
  const bool png = size >= 8 && std::memcmp(data, "\x89PNG", 4) == 0;
  fuzz::write_file(folder / (png ? "fuzzed.png" : "sheet.json"), fuzz::as_text(data, size));
  SpriteLibrary library(folder);
  if (png) {
    (void)SpritePixels().get(library, "fuzzed");
    (void)library.find("fuzzed", "0");
  } else if (const SpriteSheet* s = library.sheet("sheet")) {
    for (const auto& [name, rect] : s->frames) (void)library.find("sheet/" + name);
  }
  return 0;
}
