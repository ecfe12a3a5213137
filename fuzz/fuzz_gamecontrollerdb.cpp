// The player's pad mappings (gamecontrollerdb.txt in their data folder): the bytes become the
// file, read as a windowed start reads it into SDL's controller subsystem (no display needed).
// Bytes may stand for a file at the 8 MiB cap, where the count of mappings handed to SDL shows.
#include <cstddef>
#include <cstdint>

#include <SDL.h>

#include "fuzz/fuzz_support.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_devices.hpp"

using namespace torvund;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  const auto folder = fuzz::scratch() / "data";
  fuzz::write_file(folder / "gamecontrollerdb.txt",
                   fuzz::expanded(fuzz::as_text(data, size), InputDevices::kMaxMappingBytes));
  InputDevices devices{Bindings{}};
  if (!devices.start_sdl(folder)) fuzz::finding("no controller subsystem", SDL_GetError());
  devices.stop_sdl();
  return 0;
}
