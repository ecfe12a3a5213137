// Template files: the bytes become templates/fuzzed.json, placed by a scene and then copied
// again while the game runs, as a spawner would. Bytes may stand for a file at the cap.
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
  static const auto root = [] {
    auto r =
        fuzz::content_copy("template", {"main"}, {}, {{TORVUND_TEST_FIXTURES "/content/good/templates", "templates"}});
    fuzz::write_file(r / "scenes" / "main.json", R"({"objects": [{"name": "Placed", "template": "fuzzed"}]})");
    return r;
  }();
  fuzz::write_file(root / "templates" / "fuzzed.json",
                   fuzz::expanded(fuzz::as_text(data, size), ContentLibrary::kMaxFileBytes));
  ContentLibrary content(root, testing::probe_registry());
  static_state().reset_all();
  try {
    content.load_project();
    Engine engine(content);
    engine.scenes().load_now(0);
    engine.run_frame(1.0 / 60.0);
    engine.instantiate(content.template_named("fuzzed"), {1.0f, 2.0f, 0.0f});
    for (int i = 0; i < 2 && !engine.fatal_error(); ++i) engine.run_frame(1.0 / 60.0);
  } catch (const ContentError& e) {
    // Read first through the scene that places it.
    fuzz::expect_one_line_naming(e.what(), root / "scenes" / "main.json");
  }
  return 0;
}
