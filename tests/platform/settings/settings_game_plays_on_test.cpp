// A running game whose settings cannot be saved: a read-only folder, a full disk. Each costs
// one warning, leaves the old file as it was, and the game plays on with the new values in
// memory. Both run in a child process: the file size limit that stands for a full disk and the
// dropped capabilities that make root obey folder permissions apply to the whole process.

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/settings/settings_store.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;

// Writes the frame number as the high score every frame, as a score counter would.
class ScoreEveryFrame : public Component {
 public:
  static constexpr std::string_view kTypeName = "ScoreEveryFrame";
  static void describe(FieldList<ScoreEveryFrame>&) {}
  void every_frame() override {
    ++frames;
    if (SettingsStore* s = engine().settings()) s->set_int("High Score", frames);
  }
  int frames = 0;
};

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Root passes folder permissions by CAP_DAC_OVERRIDE; without it (and its read-only sibling
// and CAP_FOWNER) a read-only folder is read-only for root too.
bool drop_file_capabilities() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    data[cap / 32].effective &= ~(1u << (cap % 32));
    data[cap / 32].permitted &= ~(1u << (cap % 32));
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

class SettingsGamePlaysOn : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = temp_.root();
    file_ = dir_ / "settings.json";
    {
      SettingsStore store({file_});
      store.set_int("High Score", 12000);
    }
    old_ = read_text(file_);
  }
  void TearDown() override { fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add); }

  // In a child: `prepare` breaks the disk, then 10 s of game with a scene load in the middle.
  // Exit codes say what went wrong, 0 when all was as it should be.
  void play_in_child(const std::function<bool()>& prepare) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!prepare()) ::_exit(90);
      int warnings = 0;
      int frames = 0;
      int high_score = 0;
      std::uint64_t writes = 0;
      {
        ScopedLogSink sink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::warning; });
        SettingsStore store({file_});
        Stage fx;
        fx.engine().set_settings(&store);
        auto& scorer = fx.make("Scorer").add<ScoreEveryFrame>();
        fx.frames(300);
        store.request_flush();  // what a scene load does
        fx.frames(300);
        frames = scorer.frames;
        high_score = store.get_int("High Score");
        fx.engine().set_settings(nullptr);
        writes = store.writes_completed();
      }                                                     // the store's exit flush fails too
      if (frames != 600 || high_score != 600) ::_exit(91);  // the game did not go on
      if (writes != 0) ::_exit(92);
      ::_exit(warnings == 1 ? 0 : 93);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game died";
    EXPECT_NE(WEXITSTATUS(status), 90) << "could not break the disk";
    EXPECT_NE(WEXITSTATUS(status), 91) << "the game did not play on with the new values";
    EXPECT_NE(WEXITSTATUS(status), 92) << "a write succeeded";
    EXPECT_NE(WEXITSTATUS(status), 93) << "expected exactly one warning";
    EXPECT_EQ(read_text(file_), old_);
    for (const auto& e : fs::directory_iterator(dir_))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  }

  testing::TempContent temp_;  // removed after TearDown gave its folders back
  fs::path dir_;
  fs::path file_;
  std::string old_;
};

TEST_F(SettingsGamePlaysOn, InAReadOnlyFolder) {
  play_in_child([this] {
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    if (::geteuid() == 0 && !drop_file_capabilities()) return false;
    return ::access(dir_.c_str(), W_OK) != 0;
  });
}

TEST_F(SettingsGamePlaysOn, OnAFullDisk) {
  play_in_child([this] {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG, as ENOSPC would
    const rlimit limit{old_.size() / 2, old_.size() / 2};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  });
}

}  // namespace
}  // namespace torvund::testing
