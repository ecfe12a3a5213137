#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace torvund {

// Notices when files change on disk, by looking at their stamps (size, modification time,
// inode) every so often. A poll works on every file system and sees an editor's save however
// it writes (in place, or a new file renamed over the old), so no file system events are
// needed. A burst of writes (an editor saving a map and its tilesets, a tool writing a file in
// pieces) is reported once: a change counts when the files have held still for `settle`
// seconds after it.
//
// Time comes from the caller (any steady clock in seconds), so tests drive it exactly.
class FileWatch {
 public:
  struct Options {
    double poll_every = 0.1;  // seconds between looks at the files
    double settle = 0.25;     // seconds without a further change before a change is reported
  };

  FileWatch() = default;
  explicit FileWatch(Options options) : options_(options) {}

  // Watches these files (more may be added later); their state now is the state changes are
  // measured against. A file that is not there is watched for coming back.
  void watch(const std::set<std::filesystem::path>& files);
  const std::map<std::filesystem::path, std::uint64_t>& files() const { return stamps_; }

  // Looks at the files when `poll_every` has passed since the last look. True once per change
  // (or burst of changes) that has held still for `settle`; changed() then names the files.
  bool poll(double now);
  // The files whose change the last true poll() reported.
  const std::vector<std::filesystem::path>& changed() const { return reported_; }
  // The files are being written: a change was seen and has not settled yet.
  bool settling() const { return pending_; }

 private:
  static std::uint64_t stamp_of(const std::filesystem::path& file);

  Options options_;
  std::map<std::filesystem::path, std::uint64_t> stamps_;  // a hash of size, time and inode; 0: absent
  std::set<std::filesystem::path> changing_;
  std::vector<std::filesystem::path> reported_;
  bool looked_ = false;
  double last_look_ = 0.0;
  double last_change_ = 0.0;
  bool pending_ = false;
};

}  // namespace torvund
