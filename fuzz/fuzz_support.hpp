#pragma once

// What every fuzz target shares: a private scratch folder per process, files written into it
// from the fuzzer's bytes, and a copy of the shipped content so that fuzzed files can name the
// game's real templates, layers, sprites and sounds. Loaders read files, so the targets go
// through files too: the caps on file size and the path checks are part of what is tested.

#include <cstddef>
#include <cstdint>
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

// Warnings are expected by the thousand; printing them would drown the fuzzer's own output.
inline void quiet_logs() {
  static const bool once = [] {
    set_log_sink([](LogLevel, std::string_view) {});
    return true;
  }();
  (void)once;
}

}  // namespace torvund::fuzz
