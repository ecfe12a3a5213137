#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

namespace torvund {

// Persistent map from string keys to ints and floats: the game's settings and scores.
//
// Values are typed: a key holds the type of its last write. Reading a key as the other type
// returns 0 (0.0f), exactly as if the key were absent for that type; has_key() is true for
// either type. Non-finite floats (NaN, infinity) cannot be stored in the file and are refused:
// set_float() keeps the previous value and logs one warning per store.
//
// Disk I/O never happens on the caller's thread except in flush_and_wait(). The caller hands
// snapshots of the map to a background writer; only the newest pending snapshot is written.
// tick() hands one over when something changed: on the first such tick at once, then at most
// once per flush_interval_seconds. Setting a key to the value and type it already has changes
// nothing and costs no write.
//
// File: readable JSON, {"version":1,"ints":{...},"floats":{...}}, replaced atomically (see
// atomic_file.hpp). Keys should be UTF-8; invalid bytes are written as U+FFFD.
// Loading: a missing file means defaults. A file that cannot be used (not JSON, wrong shape,
// not a regular file, unreadable, larger than max_file_bytes, nested deeper than max_depth) is
// renamed to "<name>.bad-<YYYYmmdd-HHMMSS>[-N]", never deleted, with one warning; the store
// starts from defaults. If it cannot even be renamed, the store keeps working in memory but never writes,
// so the user's file is not overwritten. Values of the wrong kind inside a good file are
// skipped with one warning, and so are numbers JSON cannot hold (NaN, Infinity, 1e400): the
// rest of the file is kept. Temporary files a killed writer left behind are removed.
// Writing: a failed replace (full disk, read-only folder) logs one warning and leaves the old
// file intact; later ticks retry once per interval, quietly, and the warning may come again
// only after a write has succeeded in between.
//
// Threading: every member is called from one thread (the game thread).
class SettingsStore {
 public:
  static constexpr std::uintmax_t max_file_bytes = 1024 * 1024;
  static constexpr int max_depth = 16;  // the format needs 2
  static constexpr std::size_t max_parsed_bytes = std::size_t{64} << 20;

  struct Options {
    std::filesystem::path file;  // empty: in memory only, nothing read or written
    double flush_interval_seconds = 1.0;
  };

  explicit SettingsStore(Options options);  // loads the file if present
  ~SettingsStore();                         // flushes pending changes and waits for the writer
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int get_int(std::string_view key) const;      // absent or float key -> 0
  float get_float(std::string_view key) const;  // absent or int key -> 0.0f
  void set_int(std::string_view key, int value);
  void set_float(std::string_view key, float value);
  bool has_key(std::string_view key) const;

  // Once per frame with real (unscaled) time in seconds. Never blocks on I/O.
  void tick(double now_seconds);
  // Hands a snapshot to the writer now if anything changed (e.g. at scene loads). Non-blocking.
  void request_flush();
  // Writes now if anything changed (or the last write failed) and waits until the writer is
  // idle. For exit and tests only: it blocks on the disk.
  void flush_and_wait();
  // Successful file replaces so far.
  std::uint64_t writes_completed() const;

  // $XDG_DATA_HOME/torvund/settings.json if that variable is an absolute path, else
  // $HOME/.local/share/torvund/settings.json, else settings.json in the working folder.
  static std::filesystem::path default_path();

  using Value = std::variant<int, float>;
  using Values = std::map<std::string, Value, std::less<>>;

 private:
  void set_value(std::string_view key, Value value);
  void hand_off();
  void writer_loop();

  Options options_;
  Values values_;
  bool dirty_ = false;
  bool writes_disabled_ = false;
  bool warned_non_finite_ = false;
  double last_hand_off_ = 0.0;
  double last_tick_ = 0.0;
  bool handed_off_once_ = false;

  // Shared with the writer thread.
  mutable std::mutex mutex_;
  std::condition_variable wake_writer_;
  std::condition_variable writer_idle_;
  std::optional<Values> pending_;
  bool writer_busy_ = false;
  bool stopping_ = false;
  std::atomic<std::uint64_t> writes_completed_{0};
  std::atomic<bool> last_write_failed_{false};

  // Writer thread only.
  bool warned_write_failure_ = false;

  std::thread writer_;
};

}  // namespace torvund
