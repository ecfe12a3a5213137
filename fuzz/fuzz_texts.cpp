// The game's texts: the bytes become texts/en.json of a content folder whose es.json is the
// shipped one. Either the table loads and every key answers in both languages, or the game
// stops with one line naming the file. Bytes may stand for a file at the content cap.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/game_registry.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game_kit/texts.hpp"
#include "platform/content/content_library.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/scene/static_state.hpp"

using namespace torvund;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  static const auto root = [] {
    const auto to = fuzz::scratch() / "texts";
    fuzz::fs::create_directories(to / "texts");
    fuzz::fs::copy_file(fuzz::fs::path(TORVUND_CONTENT_DIR) / "texts" / "es.json", to / "texts" / "es.json",
                        fuzz::fs::copy_options::overwrite_existing);
    return to;
  }();
  const auto file = root / "texts" / "en.json";
  fuzz::write_file(file, fuzz::expanded(fuzz::as_text(data, size), ContentLibrary::kMaxFileBytes));
  ComponentRegistry registry;
  register_all_components(registry);
  ContentLibrary content(root, std::move(registry));
  static_state().reset_all();
  Engine engine(content);
  const GameTexts& texts = engine.service<GameTexts>();
  if (engine.fatal_error()) {
    fuzz::expect_one_line_naming(*engine.fatal_error(), file);
    return 0;
  }
  for (const auto& [key, text] : texts.table(Language::english)) {
    if (texts.get(key, Language::english) != text) fuzz::finding("a text read back differently", key);
    (void)texts.get(key, Language::spanish);  // missing in Spanish: the English one, warned once
  }
  return 0;
}
