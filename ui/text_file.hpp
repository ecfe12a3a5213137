#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/field_traits.hpp"

namespace torvund {

class Engine;

// A text under content/texts by plain name: "story_opening/1_en" is
// content/texts/story_opening/1_en.txt, UTF-8. Content gives it as a string or null. The
// story pages keep one per language.
class TextFile {
 public:
  static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{64} * 1024;

  TextFile() = default;
  explicit TextFile(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  explicit operator bool() const { return !name_.empty(); }

  // The file's text, read once and kept. Empty for no name, and for a file that is missing,
  // not a regular file, larger than kMaxBytes or (through links) outside content/texts: a
  // page without its text shows nothing. A final line break is dropped.
  const std::string& text(Engine& engine) const;

 private:
  std::string name_;
  mutable std::shared_ptr<const std::string> cached_;
};

// The name is checked as content is read; the file when the text is first needed.
template <>
struct FieldTraits<TextFile> : ValueFieldTraits<TextFile> {
  static constexpr const char* name = "text file";
  static TextFile parse(const Json& j, PrepareContext& ctx) {
    if (j.is_null()) return {};
    if (!j.is_string()) field_type_error("text file name", j);
    const auto s = j.get<std::string>();
    if (s.empty()) return {};
    return TextFile(ctx.asset_named("text", s));
  }
  static Json dump(const TextFile& t) { return t ? Json(t.name()) : Json(nullptr); }
};

}  // namespace torvund
