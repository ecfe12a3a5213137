// Sound files: the bytes become sounds/fuzzed.wav or .ogg (by their first bytes) and go through
// the lookup and the header check that stand before any decoder.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.hpp"
#include "platform/audio/clip_file.hpp"

using namespace torvund;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  const auto folder = fuzz::scratch() / "sounds";
  std::error_code ec;
  fuzz::fs::remove_all(folder, ec);
  const bool ogg = size >= 4 && std::memcmp(data, "OggS", 4) == 0;
  fuzz::write_file(folder / (ogg ? "fuzzed.ogg" : "fuzzed.wav"), fuzz::as_text(data, size));
  try {
    (void)probe_clip(locate_clip(folder, "fuzzed"), "fuzzed");
  } catch (const ClipError&) {
  }
  return 0;
}
