#include "platform/settings/settings_store.hpp"

#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/settings/atomic_file.hpp"

namespace torvund {
namespace {

namespace fs = std::filesystem;

// Floats held as float, not double: the file then shows the shortest text for each float
// ("0.1", not "0.10000000149011612") and reading parses straight to the nearest float, so every
// value comes back bit for bit without a detour through double rounding.
using json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string timestamp_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return std::string(text, n);
}

// Renames the unusable file out of the way; returns its new name, or nothing with `error` set.
// The existence check keeps an older set-aside file from being replaced by the rename.
std::optional<fs::path> set_aside(const fs::path& file, std::string& error) {
  const std::string base = file.filename().string() + ".bad-" + timestamp_now();
  for (int n = 1; n < 1000; ++n) {
    const fs::path candidate = file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec))) continue;
    fs::rename(file, candidate, ec);
    if (!ec) return candidate;
    error = ec.message();
    return std::nullopt;
  }
  error = "too many set-aside files";
  return std::nullopt;
}

std::optional<int> as_int(const json& value) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  // Hand-edited files may say 12000.0. Accept whole numbers below 2^24, where the float the
  // text was parsed into is still exact.
  if (value.is_number_float()) {
    const float v = value.get<float>();
    if (std::trunc(v) != v || std::fabs(v) >= 16777216.0f) return std::nullopt;
    return static_cast<int>(v);
  }
  return std::nullopt;
}

std::optional<float> as_float(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const float v = value.get<float>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Why the file at `file` cannot be used, or nothing when `text` holds its contents.
std::optional<std::string> read_capped(const fs::path& file, std::string& text) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (ec) return "cannot stat it: " + ec.message();
  if (!fs::is_regular_file(status)) return std::string("not a regular file");
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > SettingsStore::max_file_bytes) return std::string("larger than 1 MiB");

  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot open it: " + std::string(std::strerror(errno));
  // Read one byte past the cap so a file that grew since the size check is still caught.
  text.resize(SettingsStore::max_file_bytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return std::string("read error");
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > SettingsStore::max_file_bytes) return std::string("larger than 1 MiB");
  return std::nullopt;
}

// The text with every number JSON cannot hold as a float (NaN, Infinity, 1e400, 1e39) outside
// strings replaced by null, which the loader then skips like any value of the wrong kind.
std::string without_non_finite_numbers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool in_string = false;
  for (std::size_t i = 0; i < text.size();) {
    const char ch = text[i];
    if (in_string) {
      out += ch;
      if (ch == '\\' && i + 1 < text.size()) out += text[++i];
      if (ch == '"') in_string = false;
      ++i;
      continue;
    }
    if (ch == '"') {
      in_string = true;
      out += ch;
      ++i;
      continue;
    }
    const bool starts_word = std::isalnum(static_cast<unsigned char>(ch)) != 0 || ch == '-' || ch == '+' || ch == '.';
    if (!starts_word) {
      out += ch;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '-' ||
                                 text[end] == '+' || text[end] == '.'))
      ++end;
    const std::string word = text.substr(i, end - i);
    std::string lower;
    for (const char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!lower.empty() && (lower.front() == '-' || lower.front() == '+')) lower.erase(0, 1);
    bool non_finite = lower == "nan" || lower == "inf" || lower == "infinity";
    if (!non_finite && std::isdigit(static_cast<unsigned char>(word.back())) != 0) {
      char* stop = nullptr;
      const float v = std::strtof(word.c_str(), &stop);
      non_finite = stop == word.c_str() + word.size() && !std::isfinite(v);
    }
    out += non_finite ? std::string("null") : word;
    i = end;
  }
  return out;
}

std::optional<std::string> check_layout(const json& doc) {
  if (!doc.is_object()) return std::string("top level is not an object");
  if (doc.contains("version") && !doc["version"].is_number()) return std::string("version is not a number");
  for (const char* section : {"ints", "floats"}) {
    if (doc.contains(section) && !doc[section].is_object()) return std::string(section) + " is not an object";
  }
  return std::nullopt;
}

struct Loaded {
  SettingsStore::Values values;
  bool writes_disabled = false;
};

Loaded load(const fs::path& file) {
  Loaded loaded;
  std::error_code ec;
  if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return loaded;

  std::string text;
  std::optional<std::string> problem = read_capped(file, text);
  json doc;
  if (!problem) {
    try {
      doc = read_json_text<json>(text, JsonLimits{SettingsStore::max_depth, SettingsStore::max_parsed_bytes});
    } catch (const JsonError& e) {
      // A hand-edited NaN or 1e400 is not JSON; the values around it still are worth keeping.
      const std::string mended = without_non_finite_numbers(text);
      try {
        doc = read_json_text<json>(mended, JsonLimits{SettingsStore::max_depth, SettingsStore::max_parsed_bytes});
      } catch (const JsonError&) {
        problem = e.what();
      }
    }
    if (!problem) problem = check_layout(doc);
  }
  if (problem) {
    std::string error;
    if (const std::optional<fs::path> moved = set_aside(file, error)) {
      log_warning("settings file " + quoted(file) + " is unusable (" + *problem + "); moved it to " + quoted(*moved) +
                  " and started from defaults");
    } else {
      // Writing would replace the user's file, which is never ours to destroy.
      log_warning("settings file " + quoted(file) + " is unusable (" + *problem + ") and could not be moved aside (" +
                  error + "); started from defaults, settings will not be saved");
      loaded.writes_disabled = true;
    }
    return loaded;
  }

  int skipped = 0;
  if (doc.contains("ints")) {
    for (const auto& [key, value] : doc["ints"].items()) {
      if (const std::optional<int> v = as_int(value)) {
        loaded.values.insert_or_assign(key, *v);
      } else {
        ++skipped;
      }
    }
  }
  if (doc.contains("floats")) {
    for (const auto& [key, value] : doc["floats"].items()) {
      const std::optional<float> v = as_float(value);
      // A key in both sections keeps its int; one key has one type.
      if (v && !loaded.values.contains(key)) {
        loaded.values.emplace(key, *v);
      } else {
        ++skipped;
      }
    }
  }
  if (skipped > 0) {
    log_warning("settings file " + quoted(file) + ": skipped " + std::to_string(skipped) +
                " value(s) that are not numbers of their kind");
  }
  return loaded;
}

std::string serialize(const SettingsStore::Values& values) {
  json doc = {{"version", 1}, {"ints", json::object()}, {"floats", json::object()}};
  json& ints = doc["ints"];
  json& floats = doc["floats"];
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else {
      floats[key] = std::get<float>(value);
    }
  }
  return doc.dump(2, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace) + "\n";
}

bool same(const SettingsStore::Value& a, const SettingsStore::Value& b) {
  if (a.index() != b.index()) return false;
  if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
  // Bitwise, so that 0.0f and -0.0f count as different values.
  return std::bit_cast<std::uint32_t>(std::get<float>(a)) == std::bit_cast<std::uint32_t>(std::get<float>(b));
}

}  // namespace

SettingsStore::SettingsStore(Options options) : options_(std::move(options)) {
  if (options_.file.empty()) {
    // No file: the store lives in memory only (headless runs that must not touch the
    // player's settings).
    writes_disabled_ = true;
    writer_ = std::thread([this] { writer_loop(); });
    return;
  }
  remove_stale_temp_files(options_.file);
  Loaded loaded = load(options_.file);
  values_ = std::move(loaded.values);
  writes_disabled_ = loaded.writes_disabled;
  writer_ = std::thread([this] { writer_loop(); });
}

SettingsStore::~SettingsStore() {
  flush_and_wait();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_writer_.notify_one();
  writer_.join();
}

int SettingsStore::get_int(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : 0;
}

float SettingsStore::get_float(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : 0.0f;
}

void SettingsStore::set_int(std::string_view key, int value) { set_value(key, value); }

void SettingsStore::set_float(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    if (!warned_non_finite_) {
      log_warning("settings: refused a non-finite value for key '" + std::string(key) + "'");
      warned_non_finite_ = true;
    }
    return;
  }
  set_value(key, value);
}

bool SettingsStore::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::set_value(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
    dirty_ = true;
  } else if (!same(it->second, value)) {
    it->second = value;
    dirty_ = true;
  }
}

void SettingsStore::tick(double now_seconds) {
  last_tick_ = now_seconds;
  if (writes_disabled_) return;
  if (last_write_failed_.load(std::memory_order_relaxed)) dirty_ = true;
  if (!dirty_) return;
  // A clock that went backwards (a reset timer) must not stall saving forever.
  const bool too_soon = handed_off_once_ && now_seconds >= last_hand_off_ &&
                        now_seconds - last_hand_off_ < options_.flush_interval_seconds;
  if (too_soon) return;
  last_hand_off_ = now_seconds;
  handed_off_once_ = true;
  hand_off();
}

void SettingsStore::request_flush() {
  if (writes_disabled_) return;
  if (!dirty_ && !last_write_failed_.load(std::memory_order_relaxed)) return;
  last_hand_off_ = last_tick_;
  handed_off_once_ = true;
  hand_off();
}

void SettingsStore::flush_and_wait() {
  if (!writes_disabled_ && (dirty_ || last_write_failed_.load(std::memory_order_relaxed))) hand_off();
  std::unique_lock lock(mutex_);
  writer_idle_.wait(lock, [this] { return !pending_ && !writer_busy_; });
}

std::uint64_t SettingsStore::writes_completed() const { return writes_completed_.load(std::memory_order_relaxed); }

fs::path SettingsStore::default_path() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and would depend on the working folder.
  if (data_home != nullptr && *data_home != '\0' && fs::path(data_home).is_absolute()) {
    return fs::path(data_home) / "torvund" / "settings.json";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    return fs::path(home) / ".local" / "share" / "torvund" / "settings.json";
  }
  return "settings.json";
}

void SettingsStore::hand_off() {
  // Copy outside the lock and free the superseded snapshot outside it too, so the writer never
  // waits on the frame thread's allocations or the other way round.
  Values snapshot = values_;
  std::optional<Values> superseded;
  {
    std::lock_guard lock(mutex_);
    superseded.swap(pending_);
    pending_.emplace(std::move(snapshot));
  }
  wake_writer_.notify_one();
  dirty_ = false;
}

void SettingsStore::writer_loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_writer_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
    if (!pending_) return;  // stopping, and everything handed over is written
    {
      Values snapshot = std::move(*pending_);
      pending_.reset();
      writer_busy_ = true;
      lock.unlock();

      std::string error;
      bool ok = false;
      try {
        ok = replace_file_atomically(options_.file, serialize(snapshot), error);
      } catch (const std::exception& e) {
        error = e.what();
      }
      if (ok) {
        writes_completed_.fetch_add(1, std::memory_order_relaxed);
        warned_write_failure_ = false;
      } else if (!warned_write_failure_) {
        log_warning("could not save settings to " + quoted(options_.file) + " (" + error +
                    "); the old file is kept and saving will be retried");
        warned_write_failure_ = true;
      }
      last_write_failed_.store(!ok, std::memory_order_relaxed);
    }  // the snapshot is freed before the lock is taken again
    lock.lock();
    writer_busy_ = false;
    writer_idle_.notify_all();
  }
}

}  // namespace torvund
