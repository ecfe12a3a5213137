#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace torvund {

class Engine;

enum class Language { english, spanish };

// The game's own texts by key, in English and Spanish: content/texts/en.json and es.json,
// each one flat object of key to text (UTF-8). Read once, on first use, as an engine service
// (engine.service<GameTexts>()). Which language a component shows is the component's rule
// (it reads "Language" itself); this table only answers for the language it is asked.
//
// A key missing in the language asked falls back to the other language, then to an empty
// text, with one warning per key. A file that is there but broken is a content error: the
// game stops with one line naming the file and the place.
class GameTexts {
 public:
  static constexpr std::size_t kMaxKeys = 10000;
  static constexpr std::size_t kMaxTextBytes = 4096;

  explicit GameTexts(Engine& engine);

  const std::string& get(std::string_view key, Language language) const;
  bool has(std::string_view key, Language language) const;
  const std::unordered_map<std::string, std::string>& table(Language language) const {
    return language == Language::english ? english_ : spanish_;
  }

 private:
  std::unordered_map<std::string, std::string> english_;
  std::unordered_map<std::string, std::string> spanish_;
  mutable std::unordered_set<std::string> warned_;
};

// Shorthand for components: the text of `key` in `language`.
const std::string& game_text(Engine& engine, std::string_view key, Language language);

// The language a stored "Language" value selects: 0 English, 1 Spanish, any other none.
// What a component does with another value is its own rule (most keep the texts content
// gave them).
std::optional<Language> language_of(int stored);

}  // namespace torvund
