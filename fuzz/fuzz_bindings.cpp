// Input bindings: the bytes are read as the game's bindings file and as a player's override of
// the shipped one; bindings that load drive the devices through a few key presses.
#include <cstddef>
#include <cstdint>

#include <SDL2/SDL.h>

#include "fuzz/fuzz_support.hpp"
#include "platform/content/content_error.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_devices.hpp"
#include "platform/input/input_state.hpp"
#include "platform/input/key_names.hpp"

using namespace torvund;

namespace {

void press_some_keys(const Bindings& b, const std::uint8_t* data, std::size_t size) {
  InputDevices devices(b);
  InputState input;
  const auto keys = all_key_names();
  for (std::size_t i = 0; i < size && i < 8; ++i) {
    SDL_Event e{};
    e.type = (data[i] & 1) ? SDL_KEYUP : SDL_KEYDOWN;
    e.key.keysym.scancode = keys[data[i] % keys.size()].scancode;
    devices.handle(e);
    devices.update(input);
    input.begin_frame();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  static const Bindings shipped = Bindings::read(TORVUND_CONTENT_DIR "/input/bindings.json");
  const auto file = fuzz::scratch() / "input" / "bindings.json";
  fuzz::write_file(file, fuzz::expanded(fuzz::as_text(data, size), Bindings::kMaxFileBytes));
  try {
    press_some_keys(Bindings::read(file), data, size);
  } catch (const ContentError& e) {
    fuzz::expect_one_line_naming(e.what(), file);
  }
  try {
    press_some_keys(shipped.overridden(read_input_json(file), file.string()), data, size);
  } catch (const ContentError& e) {
    fuzz::expect_one_line_naming(e.what(), file);
  }
  return 0;
}
