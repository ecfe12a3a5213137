// Recorded and scripted input (--input): the bytes are loaded as an input file; a file that
// loads is played into the input state, saved, and must load back the same. Bytes may stand
// for a file of 8 MiB (see kLongest); names are checked against the shipped bindings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "fuzz/fuzz_support.hpp"
#include "platform/content/content_error.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/input_state.hpp"

using namespace torvund;

// An eighth of the 64 MiB cap: each event costs a hundred times its native time under the
// fuzzer's instrumentation, and a loader slower than linear shows long before the cap (the
// benchmark reads a file at the cap itself).
constexpr std::size_t kLongest = InputScript::kMaxFileBytes / 8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  const auto file = fuzz::scratch() / "input.json";
  fuzz::write_file(file, fuzz::expanded(fuzz::as_text(data, size), kLongest));
  static const ScriptNames names = ScriptNames::of(Bindings::read(TORVUND_CONTENT_DIR "/input/bindings.json"));
  InputScript script;
  try {
    script = InputScript::load(file, &names);
  } catch (const ContentError& e) {
    fuzz::expect_one_line_naming(e.what(), file);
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
  try {
    script.save(again_file);
  } catch (const std::runtime_error&) {
    return 0;  // written larger than the cap (the format's spaces differ), and said so
  }
  const InputScript again = InputScript::load(again_file, &names);
  if (again.seed != script.seed || again.scene != script.scene || again.hashes != script.hashes ||
      again.events.size() != script.events.size())
    std::abort();
  for (std::size_t i = 0; i < again.events.size(); ++i) {
    if (again.events[i].frame != script.events[i].frame || !(again.events[i].event == script.events[i].event))
      std::abort();
  }
  return 0;
}
