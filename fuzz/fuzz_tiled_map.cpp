// Tiled maps: the bytes become scenes/fuzzed.tmj beside the test fixtures' tilesets and
// templates, read into a scene, built and run for a frame. Bytes may stand for a map at the
// caps (a checkerboard of 131,072 colliders is a few bytes, see fuzz::expanded).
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
  const auto file = root / "scenes" / "fuzzed.tmj";
  fuzz::write_file(file, fuzz::expanded(fuzz::as_text(data, size), ContentLibrary::kMaxFileBytes));
  ContentLibrary content(root, testing::tiled_registry());
  static_state().reset_all();
  try {
    content.load_project();
    Engine engine(content);
    engine.scenes().load_now(0);
    engine.run_frame(1.0 / 60.0);
  } catch (const ContentError& e) {
    fuzz::expect_one_line_naming(e.what(), file);
  }
  return 0;
}
