// The project file: the bytes become project.json of a copy of the shipped content (scenes
// included), which is read and, when it loads, starts the first scene of its build order for
// two frames with its layers, collisions, gravity and queries. Bytes may stand for a file at
// the 16 MiB cap.
#include <cstddef>
#include <cstdint>

#include "app/game_registry.hpp"
#include "fuzz/fuzz_support.hpp"
#include "platform/content/content_library.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"

using namespace torvund;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  static const auto root = [] {
    const auto to = fuzz::scratch() / "project";
    fuzz::fs::copy(TORVUND_CONTENT_DIR, to, fuzz::fs::copy_options::recursive);
    return to;
  }();
  const auto file = root / "project.json";
  fuzz::write_file(file, fuzz::expanded(fuzz::as_text(data, size), ContentLibrary::kMaxFileBytes));
  ComponentRegistry registry;
  register_all_components(registry);
  ContentLibrary content(root, std::move(registry));
  try {
    content.load_project();
  } catch (const ContentError& e) {
    fuzz::expect_one_line_naming(e.what(), file);
    return 0;
  }
  static_state().reset_all();
  try {
    Engine engine(content);
    engine.scenes().load_now(0);
    for (int i = 0; i < 2 && !engine.fatal_error(); ++i) engine.run_frame(1.0 / 60.0);
  } catch (const ContentError& e) {
    // A scene the project names may not suit its layers; that scene's file says so.
    if (std::string_view(e.what()).find('\n') != std::string_view::npos)
      fuzz::finding("an error of more than one line", e.what());
  }
  return 0;
}
