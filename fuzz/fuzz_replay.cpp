// Recordings played back: the bytes are loaded as an --input file and played on the shipped
// content as the runner plays one, its recorded state hashes checked every second for three
// seconds (a drift is an answer, not a finding). Bytes may stand for a file of 8 MiB.
#include <cstddef>
#include <cstdint>

#include "app/game_registry.hpp"
#include "app/session_io.hpp"
#include "fuzz/fuzz_support.hpp"
#include "platform/content/content_library.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_script.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"

using namespace torvund;

// An eighth of the 64 MiB cap: each event costs a hundred times its native time under the
// fuzzer's instrumentation, and a loader slower than linear shows long before the cap (the
// benchmark reads a file at the cap itself).
constexpr std::size_t kLongest = InputScript::kMaxFileBytes / 8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  static const ScriptNames names = ScriptNames::of(Bindings::read(TORVUND_CONTENT_DIR "/input/bindings.json"));
  const auto file = fuzz::scratch() / "recording.json";
  fuzz::write_file(file, fuzz::expanded(fuzz::as_text(data, size), kLongest));
  InputScript script;
  try {
    script = InputScript::load(file, &names);
  } catch (const ContentError& e) {
    fuzz::expect_one_line_naming(e.what(), file);
    return 0;
  }
  static ContentLibrary content = [] {
    ComponentRegistry registry;
    register_all_components(registry);
    return ContentLibrary(TORVUND_CONTENT_DIR, std::move(registry));
  }();
  static const bool loaded = [] {
    content.load_project();
    return true;
  }();
  (void)loaded;
  int scene = content.scene_index("test_stage");
  if (script.scene && content.scene_index(*script.scene) >= 0) scene = content.scene_index(*script.scene);
  static_state().reset_all();
  Engine engine(content, EngineOptions{script.seed.value_or(1)});
  try {
    engine.scenes().load_now(scene);
  } catch (const ContentError& e) {
    fuzz::finding("a shipped scene did not load", e.what());
  }
  SessionIo io(&script, nullptr);
  for (std::uint64_t f = 1; f <= 180 && !engine.fatal_error() && !engine.quit_requested(); ++f) {
    io.before_frame(f, engine);
    engine.run_frame(1.0 / 60.0);
    if (!io.after_frame(f, engine)) break;
  }
  return 0;
}
