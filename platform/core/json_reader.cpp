#include "platform/core/json_reader.hpp"

#include <algorithm>

namespace torvund::json_detail {
namespace {

// Long enough for the library's words and a short quote of the text read; a string that never
// closes would otherwise be quoted whole.
constexpr std::size_t kMaxDescription = 160;

}  // namespace

std::string syntax_message(std::string_view text, std::size_t position, std::string_view library_message) {
  // "[json.exception.parse_error.101] parse error at line 1, column 29: syntax error ..." or
  // "[json.exception.out_of_range.406] number overflow parsing '1e400'": the words after the
  // library's own tag and position.
  std::string_view what = library_message;
  if (const auto tag = what.find("] "); tag != std::string_view::npos) what.remove_prefix(tag + 2);
  if (what.starts_with("parse error")) {
    const auto column = what.find("column ");
    const auto colon = column == std::string_view::npos ? column : what.find(": ", column);
    if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
  }
  // The position is the count of bytes read, the last of them the one that did not fit.
  const std::size_t at = std::min(position == 0 ? 0 : position - 1, text.size());
  const std::string_view before = text.substr(0, at);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const auto line_start = before.rfind('\n');
  const std::size_t column = at - (line_start == std::string_view::npos ? 0 : line_start + 1) + 1;

  std::string description;
  for (const char ch : what.substr(0, kMaxDescription)) {
    const auto byte = static_cast<unsigned char>(ch);
    description += byte >= 0x20 && byte < 0x7f ? ch : '?';
  }
  if (what.size() > kMaxDescription) description += "...";
  return "bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + description;
}

std::string depth_message(int max_depth) { return "nested deeper than " + std::to_string(max_depth) + " levels"; }

std::string memory_message(std::size_t max_memory) {
  return "would take more than " + std::to_string(max_memory >> 20) + " MiB of memory once read";
}

}  // namespace torvund::json_detail

namespace torvund {

std::string shown_name(std::string_view name) {
  const std::string quoted = nlohmann::json(std::string(name.substr(0, 64)))
                                 .dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace);
  return quoted.substr(1, quoted.size() - 2);
}

}  // namespace torvund
