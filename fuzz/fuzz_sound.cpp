// Sound files: the bytes become sounds/fuzzed.wav or .ogg (by their first bytes) and go through
// the lookup and the header check, then, when those pass, through SDL_mixer's decoders as the
// game would use them: decoded whole as an effect, and opened as streamed music. The device is
// SDL's dummy one, so nothing is heard and nothing waits on a sound card.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <SDL2/SDL_mixer.h>

#include "fuzz/fuzz_support.hpp"
#include "platform/audio/clip_file.hpp"
#include "platform/audio/sdl_audio_device.hpp"

using namespace torvund;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  static const std::unique_ptr<SdlAudioDevice> device = [] {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto d = SdlAudioDevice::open();
    if (!d) fuzz::finding("no dummy sound device", SDL_GetError());
    return d;
  }();
  const auto folder = fuzz::scratch() / "sounds";
  std::error_code ec;
  fuzz::fs::remove_all(folder, ec);
  const bool ogg = size >= 4 && std::memcmp(data, "OggS", 4) == 0;
  const auto file = folder / (ogg ? "fuzzed.ogg" : "fuzzed.wav");
  fuzz::write_file(file, fuzz::as_text(data, size));
  ClipInfo info;
  try {
    info = probe_clip(locate_clip(folder, "fuzzed"), "fuzzed");
  } catch (const ClipError& e) {
    fuzz::expect_one_line_naming(e.what(), file);
    return 0;
  }
  try {
    check_effect_clip(info);
    (void)device->load_effect(info);
  } catch (const ClipError& e) {
    fuzz::expect_one_line_naming(e.what(), file);
  }
  // Opened as music without playing it: playing would decode on the mixer's own thread.
  if (Mix_Music* m = Mix_LoadMUSType_RW(SDL_RWFromFile(file.c_str(), "rb"), ogg ? MUS_OGG : MUS_WAV, 1))
    Mix_FreeMusic(m);
  return 0;
}
