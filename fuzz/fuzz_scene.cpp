// Scene files: the bytes become scenes/fuzzed.json in a copy of the shipped content (with the
// test fixtures' templates beside the game's), which is loaded, built and run for a few
// frames. A bad file must end in one ContentError of one line naming the file; any other
// exception escaping, a crash, a sanitizer report or a slow input is a finding. Bytes may stand
// for a file at the 16 MiB cap (fuzz::expanded).
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.hpp"
#include "platform/content/content_library.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"
#include "tests/core/probe_components.hpp"

using namespace torvund;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  static const auto root =
      fuzz::content_copy("scene", {"fuzzed"}, {}, {{TORVUND_TEST_FIXTURES "/content/good/templates", "templates"}});
  const auto file = root / "scenes" / "fuzzed.json";
  fuzz::write_file(file, fuzz::expanded(fuzz::as_text(data, size), ContentLibrary::kMaxFileBytes));
  ContentLibrary content(root, testing::probe_registry());
  static_state().reset_all();
  try {
    content.load_project();
    Engine engine(content);
    engine.scenes().load_now(0);
    for (int i = 0; i < 3 && !engine.fatal_error(); ++i) engine.run_frame(1.0 / 60.0);
  } catch (const ContentError& e) {
    fuzz::expect_one_line_naming(e.what(), file);
  }
  return 0;
}
