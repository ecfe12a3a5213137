// Recorded and scripted input (--input): the bytes are loaded as an input file; a file that
// loads is played into the input state, saved, and must load back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.hpp"
#include "platform/content/content_error.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/input_state.hpp"

using namespace torvund;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  const auto file = fuzz::scratch() / "input.json";
  fuzz::write_file(file, fuzz::as_text(data, size));
  InputScript script;
  try {
    script = InputScript::load(file);
  } catch (const ContentError&) {
    return 0;
  }
  ScriptPlayer player(script);
  InputState input;
  // A handful of frames around the first events; frame numbers can be anything.
  const std::uint64_t first = script.events.empty() ? 1 : script.events.front().frame;
  for (std::uint64_t f = first; f < first + 4; ++f) {
    player.feed(f, input);
    input.begin_frame();
  }
  (void)input.describe();

  const auto again_file = fuzz::scratch() / "input-saved.json";
  script.save(again_file);
  const InputScript again = InputScript::load(again_file);
  if (again.seed != script.seed || again.scene != script.scene || again.hashes != script.hashes ||
      again.events.size() != script.events.size())
    std::abort();
  for (std::size_t i = 0; i < again.events.size(); ++i) {
    if (again.events[i].frame != script.events[i].frame || !(again.events[i].event == script.events[i].event))
      std::abort();
  }
  return 0;
}
