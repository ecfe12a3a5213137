#include "platform/core/log.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace torvund {
namespace {

std::mutex& sink_mutex() {
  static std::mutex m;
  return m;
}

LogSink& current_sink() {
  static LogSink sink;
  return sink;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::debug: return "debug: ";
    case LogLevel::info: return "";
    case LogLevel::warning: return "warning: ";
    case LogLevel::error: return "error: ";
  }
  return "";
}

// TORVUND_DEBUG_LOG=1 (or yes, true, on) asks for the debug lines; unset, empty, 0, no,
// false or off leaves them out, as a switch is read everywhere else.
bool debug_asked() {
  const char* value = std::getenv("TORVUND_DEBUG_LOG");
  if (value == nullptr) return false;
  std::string v(value);
  for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return !(v.empty() || v == "0" || v == "no" || v == "false" || v == "off");
}

}  // namespace

// The settings writer logs from its own thread, hence the lock.
void log_line(LogLevel level, std::string_view text) {
  std::lock_guard lock(sink_mutex());
  if (current_sink()) {
    current_sink()(level, text);
    return;
  }
  static const bool show_debug = debug_asked();
  if (level == LogLevel::debug && !show_debug) return;
  std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
}

void log_debug(std::string_view text) { log_line(LogLevel::debug, text); }
void log_info(std::string_view text) { log_line(LogLevel::info, text); }
void log_warning(std::string_view text) { log_line(LogLevel::warning, text); }
void log_error(std::string_view text) { log_line(LogLevel::error, text); }

LogSink set_log_sink(LogSink sink) {
  std::lock_guard lock(sink_mutex());
  LogSink old = std::move(current_sink());
  current_sink() = std::move(sink);
  return old;
}

std::string capture_library_output(const std::function<void()>& call) {
  // Our own lines wait for the lock meanwhile, so none of them lands in the buffer.
  std::lock_guard lock(sink_mutex());
  char* data = nullptr;
  std::size_t size = 0;
  FILE* buffer = open_memstream(&data, &size);
  if (buffer == nullptr) {
    call();
    return {};
  }
  // The C library's stderr is a variable that may be set; sanitizer reports bypass it.
  FILE* const console = stderr;
  stderr = buffer;
  try {
    call();
  } catch (...) {
    stderr = console;
    std::fclose(buffer);
    std::free(data);
    throw;
  }
  stderr = console;
  std::fclose(buffer);
  std::string text(data, size);
  std::free(data);
  // One line: the library's line breaks become "; ".
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') continue;
    if (text[i] == '\n') {
      if (!line.empty() && i + 1 < text.size()) line += "; ";
      continue;
    }
    line += text[i];
  }
  while (!line.empty() && (line.back() == ' ' || line.back() == ';')) line.pop_back();
  constexpr std::size_t kMaxLine = 200;
  if (line.size() > kMaxLine) line = line.substr(0, kMaxLine) + "...";
  return line;
}

}  // namespace torvund
