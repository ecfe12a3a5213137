/*
 * Keeps one hashed stamp per watched path and detects a change by comparing it with a fresh one.
 * watch() takes the starting stamp; poll() gathers changed paths in `changing_` and moves them to
 * `reported_` once things have settled.
 */
#include "platform/content/file_watch.hpp"

#include <sys/stat.h>

namespace torvund {
namespace fs = std::filesystem;
namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

std::uint64_t FileWatch::stamp_of(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return 0;
  std::uint64_t h = 0xcbf29ce484222325ull;
  h = mix(h, static_cast<std::uint64_t>(st.st_size));
  h = mix(h, static_cast<std::uint64_t>(st.st_mtim.tv_sec));
  h = mix(h, static_cast<std::uint64_t>(st.st_mtim.tv_nsec));
  h = mix(h, static_cast<std::uint64_t>(st.st_ino));
  return h == 0 ? 1 : h;
}

void FileWatch::watch(const std::set<fs::path>& files) {
  for (const fs::path& f : files) {
    // A path already watched keeps its stamp, since taking a new one would hide a change poll()
    // has yet to see.
    if (!stamps_.contains(f)) stamps_[f] = stamp_of(f);
  }
}

bool FileWatch::poll(double now) {
  if (looked_ && now - last_look_ < options_.poll_every) {
    // Between looks a settled change is still reported on time.
    if (!pending_ || now - last_change_ < options_.settle) return false;
  } else {
    looked_ = true;
    last_look_ = now;
    for (auto& [file, stamp] : stamps_) {
      const std::uint64_t s = stamp_of(file);
      if (s == stamp) continue;
      stamp = s;
      changing_.insert(file);
      pending_ = true;
      // With the default settle of 0.25, a change seen at 1.0 is due at 1.25; another seen at 1.2
      // moves that to 1.45.
      last_change_ = now;
    }
    if (!pending_ || now - last_change_ < options_.settle) return false;
  }
  pending_ = false;
  reported_.assign(changing_.begin(), changing_.end());
  changing_.clear();
  return true;
}

}  // namespace torvund
