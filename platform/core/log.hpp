#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace torvund {

// `debug` lines are diagnostics that may come every frame: the default sink drops them
// unless the environment variable TORVUND_DEBUG_LOG is 1 (0 or unset: off); an installed sink gets them all.
enum class LogLevel { debug, info, warning, error };

// One line per call. The default sink writes to stderr; tests install their own to assert
// on warnings. Components of the game do not log: this is for the engine and the runner.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void log_line(LogLevel level, std::string_view text);
void log_debug(std::string_view text);
void log_info(std::string_view text);
void log_warning(std::string_view text);
void log_error(std::string_view text);

// Runs `call` with the C library's stderr going to a buffer and returns what it printed, as
// one line: for libraries that print their own lines (libpng's "libpng error: ..."), whose
// words then go into one of ours. `call` must not log (the log is held meanwhile).
std::string capture_library_output(const std::function<void()>& call);

// Replaces the sink; returns the previous one so a scope can restore it.
LogSink set_log_sink(LogSink sink);

// Installs a sink for the life of the object and restores the old one after.
class ScopedLogSink {
 public:
  explicit ScopedLogSink(LogSink sink) : previous_(set_log_sink(std::move(sink))) {}
  ~ScopedLogSink() { set_log_sink(std::move(previous_)); }
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  LogSink previous_;
};

}  // namespace torvund
