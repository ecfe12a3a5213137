// Tiled maps: the bytes become scenes/fuzzed.tmj beside the test fixtures' tilesets and
// templates, read into a scene, built and run for a frame.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.hpp"
#include "platform/content/content_library.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"
#include "tests/tiled/tiled_probe.hpp"

using namespace torvund;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  static const auto root = fuzz::content_copy("map", {"fuzzed"}, {"Hazard"},
                                              {{TORVUND_TEST_FIXTURES "/tiled/good/templates", "templates"},
                                               {TORVUND_TEST_FIXTURES "/tiled/good/tilesets", "tilesets"},
                                               {TORVUND_TEST_FIXTURES "/tiled/broken/tilesets", "tilesets"}});
  fuzz::write_file(root / "scenes" / "fuzzed.tmj", fuzz::as_text(data, size));
  ContentLibrary content(root, testing::tiled_registry());
  static_state().reset_all();
  try {
    content.load_project();
    Engine engine(content);
    engine.scenes().load_now(0);
    engine.run_frame(1.0 / 60.0);
  } catch (const ContentError&) {
  }
  return 0;
}
