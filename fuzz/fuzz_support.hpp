#pragma once

// What every fuzz target shares: a private scratch folder per process, files written into it
// from the fuzzer's bytes, and a copy of the shipped content so that fuzzed files can name the
// game's real templates, layers, sprites and sounds. Loaders read files, so the targets go
// through files too: the caps on file size and the path checks are part of what is tested.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/core/log.hpp"

namespace torvund::fuzz {

namespace fs = std::filesystem;

// A folder of this process's own under the temporary folder, removed at exit.
inline const fs::path& scratch() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "torvund-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    static const std::string keep = pattern;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(keep, ec);
    });
    return fs::path(pattern);
  }();
  return dir;
}

inline void write_file(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The shipped content folder copied to `name` under the scratch folder (links resolved), its
// shipped scenes left out, project.json's build order replaced by `build_order` and the
// layers in `extra_layers` added; then the folders in `extra` (pairs of source folder and
// place inside the copy) copied over it. Made once per process.
inline fs::path content_copy(const std::string& name, const std::vector<std::string>& build_order,
                             const std::vector<std::string>& extra_layers = {},
                             const std::vector<std::pair<fs::path, std::string>>& extra = {}) {
  const fs::path to = scratch() / name;
  if (fs::exists(to / "project.json")) return to;
  fs::copy(TORVUND_CONTENT_DIR, to, fs::copy_options::recursive);
  fs::remove_all(to / "scenes");
  fs::create_directories(to / "scenes");
  for (const auto& [from, inside] : extra) {
    fs::create_directories(to / inside);
    fs::copy(from, to / inside, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  std::ifstream in(to / "project.json");
  nlohmann::json project = nlohmann::json::parse(in);
  project["build_order"] = build_order;
  for (const auto& l : extra_layers) {
    bool known = false;
    for (const auto& have : project["layers"]) known = known || have == l;
    if (!known) project["layers"].push_back(l);
  }
  write_file(to / "project.json", project.dump(1));
  return to;
}

[[noreturn]] inline void finding(std::string_view what, std::string_view message) {
  std::fprintf(stderr, "fuzz: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(std::min<std::size_t>(message.size(), 2000)), message.data());
  std::abort();
}

// Warnings are expected by the thousand; printing them would drown the fuzzer's own output.
// Each must still be one line, as on a player's console.
inline void quiet_logs() {
  static const bool once = [] {
    set_log_sink([](LogLevel, std::string_view text) {
      if (text.find_first_of("\r\n") != std::string_view::npos) finding("a log line of more than one line", text);
    });
    return true;
  }();
  (void)once;
}

// A refused file is refused with one line that starts with the file the loader was given: any
// other message is a finding, as a crash is.
inline void expect_one_line_naming(std::string_view message, const fs::path& file) {
  if (message.find_first_of("\r\n") != std::string_view::npos) finding("an error of more than one line", message);
  if (!message.starts_with(file.string() + ": "))
    finding(("an error that does not start with " + file.string()), message);
}

// Bytes that spell  prefix RS count RS body RS suffix  (RS: the byte 0x1e, count: decimal digits)
// stand for the prefix, the body `count` times and the suffix, up to `cap` bytes in all; other
// bytes stand for themselves. A few bytes then make a file as large as the loader takes (a
// list of a million entries), where a loader slower than its input shows as a timeout.
inline std::string expanded(std::string_view bytes, std::size_t cap) {
  constexpr char kRs = '\x1e';
  const auto a = bytes.find(kRs);
  const auto b = a == std::string_view::npos ? a : bytes.find(kRs, a + 1);
  const auto c = b == std::string_view::npos ? b : bytes.find(kRs, b + 1);
  if (c == std::string_view::npos) return std::string(bytes);
  const std::string_view prefix = bytes.substr(0, a);
  const std::string_view digits = bytes.substr(a + 1, b - a - 1);
  const std::string_view body = bytes.substr(b + 1, c - b - 1);
  const std::string_view suffix = bytes.substr(c + 1);
  std::size_t count = 0;
  for (const char d : digits.substr(0, 9)) {
    if (d >= '0' && d <= '9') count = count * 10 + static_cast<std::size_t>(d - '0');
  }
  const std::size_t fixed = prefix.size() + suffix.size();
  count = body.empty() || fixed >= cap ? 0 : std::min(count, (cap - fixed) / body.size());
  std::string out;
  out.reserve(fixed + body.size() * count);
  out += prefix;
  for (std::size_t i = 0; i < count; ++i) out += body;
  out += suffix;
  return out;
}

}  // namespace torvund::fuzz
