#include "platform/settings/atomic_file.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvund {
namespace {

std::string errno_text(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

bool write_all(int fd, std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno_text("write", errno);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Unique per process and per call; O_EXCL catches the rest (another process, a stale file).
std::string unique_suffix() {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  return std::to_string(::getpid()) + "-" + std::to_string(salt) + "-" +
         std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
}

}  // namespace

std::string temp_file_prefix(const std::filesystem::path& target) { return target.filename().string() + ".tmp-"; }

bool replace_file_atomically(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "create folder " + folder.string() + ": " + ec.message();
    return false;
  }

  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = folder / (temp_file_prefix(target) + unique_suffix());
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = errno_text("create temporary file", errno);
    return false;
  }

  bool ok = write_all(fd, bytes, error);
  // Without this sync a power cut after the rename could leave an empty file under the new name.
  if (ok && ::fsync(fd) != 0) {
    error = errno_text("fsync", errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = errno_text("close", errno);
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    error = errno_text("rename", errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }

  // Makes the rename itself durable. The new file is already in place whatever this returns, and
  // some filesystems refuse to sync folders, so a failure here is not a failed replace.
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return true;
}

int remove_stale_temp_files(const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = temp_file_prefix(target);
  int removed = 0;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return 0;
  // Collected first: removing entries while a directory is being read may skip some.
  std::vector<fs::path> stale;
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) stale.push_back(entry.path());
  }
  for (const fs::path& file : stale) {
    std::error_code remove_ec;
    if (fs::remove(file, remove_ec)) ++removed;
  }
  return removed;
}

}  // namespace torvund
