#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.hpp"
#include "platform/settings/settings_store.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr char kCounterKey[] = "counter";
constexpr char kHalfKey[] = "counter as float";

// What the writer child has done, in memory shared with the parent.
struct Progress {
  std::atomic<int> loaded;   // value the child found in the file at start; -1 before that
  std::atomic<int> started;  // value being written now
  std::atomic<int> done;     // value flush_and_wait() has confirmed
};
static_assert(std::atomic<int>::is_always_lock_free, "shared between processes");

// Runs in the forked child until the parent kills it. Touches only the store and shared memory.
[[noreturn]] void write_until_killed(const fs::path& file, Progress& progress, pid_t parent) {
  SettingsStore store({file, 0.0});
  int value = store.get_int(kCounterKey);
  progress.loaded.store(value);
  for (;;) {
    ++value;
    progress.started.store(value);
    store.set_int(kCounterKey, value);
    store.set_float(kHalfKey, static_cast<float>(value) * 0.5f);
    store.flush_and_wait();
    progress.done.store(value);
    if (::getppid() != parent) ::_exit(1);  // the test went away; do not spin forever
  }
}

class SettingsKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = temp_.root();
    file_ = dir_ / "settings.json";
    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    progress_ = new (shared) Progress{};
  }

  void TearDown() override {
    if (progress_ != nullptr) ::munmap(progress_, sizeof(Progress));
  }

  std::vector<std::string> names_starting_with(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

  testing::TempContent temp_;  // removed after TearDown gave its folders back
  fs::path dir_;
  fs::path file_;
  Progress* progress_ = nullptr;
};

// A writer killed at any moment leaves a complete file holding its last or next-to-last value,
// and the next start, finding whatever the killed one left behind, reads it back.
TEST_F(SettingsKillTest, KilledWriterNeverLeavesABrokenFile) {
  {
    // A file of some kilobytes, so a torn write would show.
    SettingsStore store({file_});
    for (int i = 0; i < 64; ++i) {
      store.set_int("filler \xE6\x97\xA5\xE6\x9C\xAC " + std::to_string(i), i * 1000);
      store.set_float("filler float " + std::to_string(i), static_cast<float>(i) / 7.0f);
    }
    store.set_int(kCounterKey, 0);
    store.set_float(kHalfKey, 0.0f);
  }

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, 500);
  std::uniform_int_distribution<int> mode(0, 9);

  const pid_t parent = ::getpid();
  int previous = 0;
  int advanced = 0;
  for (int round = 0; round < 1000; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    progress_->loaded.store(-1);
    progress_->started.store(previous);
    progress_->done.store(previous);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) write_until_killed(file_, *progress_, parent);

    // Mostly kill while writing, sometimes only after a write landed, sometimes during start-up.
    const int how = mode(random);
    bool waited = true;
    if (how > 0) {
      std::atomic<int>& watched = how < 8 ? progress_->started : progress_->done;
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (watched.load() == previous && (waited = std::chrono::steady_clock::now() < give_up)) {
        std::this_thread::sleep_for(std::chrono::microseconds(20));
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(waited) << "the writer child made no progress";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer child ended by itself";

    const int loaded = progress_->loaded.load();
    const int started = progress_->started.load();
    const int done = progress_->done.load();
    if (loaded != -1) {
      ASSERT_EQ(loaded, previous) << "the child did not read back the last file";
    }

    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    json doc;
    ASSERT_NO_THROW(doc = json::parse(text.str())) << text.str().substr(0, 200);
    const int value = doc.at("ints").at(kCounterKey).get<int>();
    ASSERT_TRUE(value == done || value == started) << value << " not in {" << done << ", " << started << "}";
    // Both keys come from one snapshot.
    ASSERT_EQ(doc.at("floats").at(kHalfKey).get<double>(), static_cast<double>(static_cast<float>(value) * 0.5f));
    if (value > previous) ++advanced;
    previous = value;
  }
  EXPECT_GT(advanced, 0);
  EXPECT_TRUE(names_starting_with("settings.json.bad-").empty());

  std::vector<std::string> warnings;
  std::mutex warnings_mutex;
  ScopedLogSink sink([&](LogLevel level, std::string_view text) {
    std::lock_guard lock(warnings_mutex);
    if (level == LogLevel::warning) warnings.emplace_back(text);
  });
  SettingsStore store({file_});
  EXPECT_EQ(store.get_int(kCounterKey), previous);
  EXPECT_EQ(store.get_int("filler \xE6\x97\xA5\xE6\x9C\xAC 63"), 63000);
  EXPECT_TRUE(names_starting_with("settings.json.tmp-").empty());
  std::lock_guard lock(warnings_mutex);
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace torvund
