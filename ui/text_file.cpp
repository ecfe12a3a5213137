/*
 * Loads a named text on first use and keeps it behind a shared pointer. The name, the resolved
 * path, the file type and the size are checked in that order before any byte is read. A failed
 * check gives an empty string, which is cached like a real text, so that object does not try the
 * file again.
 */
#include "ui/text_file.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/content/content_library.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace fs = std::filesystem;
namespace {

bool inside(const fs::path& folder, const fs::path& file) {
  // Compares whole path elements, not characters: from /c/texts, the file /c/texts2/a.txt becomes
  // ../texts2/a.txt and is refused.
  const auto rel = file.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != "..";
}

std::string read_checked(const ContentLibrary& content, const std::string& name) {
  if (!ContentLibrary::is_safe_name(name)) return {};
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(content.root() / "texts", ec);
  if (ec) return {};
  // Links are followed, but only to files that still lie inside the texts folder.
  const fs::path file = fs::weakly_canonical(folder / (name + ".txt"), ec);
  if (ec || !inside(folder, file)) return {};
  // Noted before the file type is checked, so a missing file is reported as well.
  content.note_read(file);
  if (!fs::is_regular_file(file, ec)) return {};
  const auto size = fs::file_size(file, ec);
  if (ec || size > TextFile::kMaxBytes) return {};
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // If fewer bytes arrive than the size promised, this cuts off the zero bytes left at the end.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return {};
  // The two-character ending is tested first, because such a text also ends with '\n' and would
  // otherwise keep its '\r'.
  if (text.ends_with("\r\n"))
    text.resize(text.size() - 2);
  else if (text.ends_with('\n'))
    text.pop_back();
  return text;
}

}  // namespace

const std::string& TextFile::text(Engine& engine) const {
  if (!cached_) cached_ = std::make_shared<const std::string>(read_checked(engine.content(), name_));
  return *cached_;
}

}  // namespace torvund
