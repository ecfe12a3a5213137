/*
 * Loads one table of texts per language and answers look-ups from them. The constructor reads both
 * files through read_table, which rejects wrong shapes and sizes, and turns a content error into
 * the engine's fatal error. get returns references into the tables, which are not changed after
 * construction.
 */
#include "game_kit/texts.hpp"

#include <filesystem>

#include "game_state/game_settings.hpp"
#include "platform/content/content_error.hpp"
#include "platform/content/content_library.hpp"
#include "platform/core/log.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

// A key as JSON: whatever bytes it holds, the message stays one line.
std::string shown(const std::string& key) {
  // The cut at 64 bytes can split a UTF-8 character; the replace handler keeps dump from throwing
  // on the broken end, and the ASCII flag escapes everything else outside ASCII.
  return Json(key.substr(0, 64)).dump(-1, ' ', true, Json::error_handler_t::replace);
}

std::unordered_map<std::string, std::string> read_table(const ContentLibrary& content, const char* file_name) {
  const std::filesystem::path file = content.root() / "texts" / file_name;
  std::unordered_map<std::string, std::string> table;
  std::error_code ec;
  // The error_code overload does not throw, so a check that fails also counts as a missing file
  // and gives an empty table.
  if (!std::filesystem::exists(file, ec)) return table;  // a content folder without texts (tests)
  const Json j = content.read_json(file);
  if (!j.is_object()) throw ContentError(file.string() + ": expected an object of key to text");
  if (j.size() > GameTexts::kMaxKeys)
    throw ContentError(file.string() + ": more than " + std::to_string(GameTexts::kMaxKeys) + " texts");
  for (const auto& [key, value] : j.items()) {
    if (!value.is_string()) throw ContentError(file.string() + ": " + shown(key) + ": expected a text");
    std::string text = value.get<std::string>();
    if (text.size() > GameTexts::kMaxTextBytes)
      throw ContentError(file.string() + ": " + shown(key) + ": longer than " +
                         std::to_string(GameTexts::kMaxTextBytes) + " bytes");
    table.emplace(key, std::move(text));
  }
  return table;
}

// Lives as long as the program, so get can return a reference to it when neither language has the
// key.
const std::string kEmpty;

}  // namespace

GameTexts::GameTexts(Engine& engine) {
  try {
    english_ = read_table(engine.content(), "en.json");
    spanish_ = read_table(engine.content(), "es.json");
  } catch (const ContentError& e) {
    // English may already be loaded when the Spanish file fails; clearing both avoids keeping half
    // of the texts.
    english_.clear();
    spanish_.clear();
    engine.set_fatal_error(e.what());
  }
}

bool GameTexts::has(std::string_view key, Language language) const {
  return table(language).contains(std::string(key));
}

const std::string& GameTexts::get(std::string_view key, Language language) const {
  const std::string k(key);
  const auto& first = table(language);
  if (auto it = first.find(k); it != first.end()) return it->second;
  // insert reports true only the first time. The set holds the key without its language, so a key
  // missing from both files is warned about once, for the language asked first.
  if (warned_.insert(k).second)
    log_warning("texts: no text " + shown(k) + " in " + (language == Language::english ? "en.json" : "es.json"));
  const auto& other = table(language == Language::english ? Language::spanish : Language::english);
  if (auto it = other.find(k); it != other.end()) return it->second;
  return kEmpty;
}

const std::string& game_text(Engine& engine, std::string_view key, Language language) {
  return engine.service<GameTexts>().get(key, language);
}

std::optional<Language> language_of(int stored) {
  if (stored == kEnglish) return Language::english;
  if (stored == kSpanish) return Language::spanish;
  return std::nullopt;
}

}  // namespace torvund
