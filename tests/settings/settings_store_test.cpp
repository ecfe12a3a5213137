/*
 * Exercises a store of named ints and floats that a background thread saves to a JSON file. The
 * fixture gives each test a temporary folder and gathers warnings under a lock, since they may
 * come from the writer. Tests set values and pass time in through tick(), then force a save with
 * flush_and_wait() or by destroying the store, and check the result in the raw file or through a
 * second store. Where a test counts writes made by tick() or request_flush(), it first waits for
 * them to land. The later tests damage files, folders, limits and environment variables around the
 * store.
 */
#include "platform/settings/settings_store.hpp"

#include <algorithm>
#include <bit>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.hpp"

namespace torvund {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Returns the raw bytes. A file that cannot be opened gives empty text instead of an error, so
// check for existence where the difference matters.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Replaces the whole content and closes the file on return. It creates no folders: the parent must
// exist.
void write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Throws on anything but complete JSON, so a torn file fails the test loudly.
json read_json(const fs::path& path) { return json::parse(read_text(path)); }

// Returns bare file names, in whatever order the folder lists them; a caller that compares the
// list must sort it.
std::vector<std::string> names_starting_with(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // Starting the backward search at 0 leaves position 0 as the sole place to match, which makes
    // it a prefix test.
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

// The writer is asynchronous; this waits for it without asserting anything about speed.
bool wait_for_writes(const SettingsStore& store, std::uint64_t count) {
  // The deadline is there so that a stuck writer fails the test instead of hanging it; the steady
  // clock ignores changes of the system time.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // More writes than asked for also end the wait, so tests that care about extra writes compare
  // the exact count afterwards.
  while (store.writes_completed() < count) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// Root ignores folder permissions; the tests that rely on them skip there.
bool folder_permissions_enforced(const fs::path& read_only_dir) {
  const fs::path probe = read_only_dir / "probe";
  // O_EXCL makes the call create the probe or fail, so success proves that the folder can be
  // written. The folder must already be read-only when this runs.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return true;
  ::close(fd);
  ::unlink(probe.c_str());
  return false;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the six X's in place and creates the folder, so it needs a string of its
    // own to write to.
    std::string pattern = (fs::temp_directory_path() / "torvund-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "settings.json";
  }

  void TearDown() override {
    // Undo any chmod a test made so the folder can be removed.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    // Subfolders get their permissions back as well, or remove_all could fail inside them.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir_)) {
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(dir_);
  }

  // Returns a copy made under the lock, so a test can index it while the writer thread may still
  // be adding.
  std::vector<std::string> warnings() const {
    std::lock_guard lock(warnings_mutex_);
    return warnings_;
  }

  void clear_warnings() {
    std::lock_guard lock(warnings_mutex_);
    warnings_.clear();
  }

  fs::path dir_;
  fs::path file_;

 private:
  // The mutex and the list stand before the sink, so they are built first and outlive it when the
  // fixture is destroyed.
  mutable std::mutex warnings_mutex_;
  std::vector<std::string> warnings_;
  // The writer thread logs too.
  ScopedLogSink sink_{[this](LogLevel level, std::string_view text) {
    // Other levels are dropped, so the counts in the tests are not disturbed by ordinary messages.
    if (level != LogLevel::warning) return;
    std::lock_guard lock(warnings_mutex_);
    warnings_.emplace_back(text);
  }};
};

// --- values -------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, FreshStoreReadsZeroAndWritesNothing) {
  SettingsStore store({file_});
  EXPECT_EQ(store.get_int("High Score"), 0);
  EXPECT_EQ(store.get_float("volumen"), 0.0f);
  EXPECT_FALSE(store.has_key("High Score"));
  // With nothing set there is nothing to save, so neither the tick nor the flush may create the
  // file.
  store.tick(0.0);
  store.flush_and_wait();
  EXPECT_EQ(store.writes_completed(), 0u);
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_TRUE(warnings().empty());
}

TEST_F(SettingsStoreTest, StoreWithoutAFileKeepsValuesInMemoryOnly) {
  {
    SettingsStore store({fs::path{}});
    store.set_int("High Score", 500);
    store.set_float("volumen", -20.0f);
    // 180 ticks at 60 a second cover three seconds, on top of both kinds of flush; none of it may
    // count as a write.
    for (int frame = 0; frame < 180; ++frame) store.tick(frame / 60.0);
    store.request_flush();
    store.flush_and_wait();
    EXPECT_EQ(store.get_int("High Score"), 500);
    EXPECT_EQ(store.get_float("volumen"), -20.0f);
    EXPECT_EQ(store.writes_completed(), 0u);
  }
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_TRUE(warnings().empty());
}

TEST_F(SettingsStoreTest, KeyHoldsTypeOfLastWriteAndOtherTypeReadsZero) {
  SettingsStore store({file_});
  store.set_int("Language", 2);
  EXPECT_EQ(store.get_int("Language"), 2);
  EXPECT_EQ(store.get_float("Language"), 0.0f);
  EXPECT_TRUE(store.has_key("Language"));

  store.set_float("Language", 1.5f);
  EXPECT_EQ(store.get_float("Language"), 1.5f);
  EXPECT_EQ(store.get_int("Language"), 0);

  // Zero is also what a missing key or the other type reads as, so has_key() is what shows that
  // the int 0 was really stored.
  store.set_int("Language", 0);
  EXPECT_EQ(store.get_int("Language"), 0);
  EXPECT_EQ(store.get_float("Language"), 0.0f);
  EXPECT_TRUE(store.has_key("Language"));
}

TEST_F(SettingsStoreTest, ValuesKeysAndTypesSurviveANewStoreBitForBit) {
  // None of these folders exist yet; the store has to create them before its first save.
  const fs::path nested = dir_ / "missing" / "folders" / "settings.json";
  // Covers both ends of the int range, and keys that JSON must escape or hold as UTF-8.
  const std::vector<std::pair<std::string, int>> ints = {
      {"High Score", 12000},
      {"ejecuciones", std::numeric_limits<int>::max()},
      {"LastScore", std::numeric_limits<int>::min()},
      {"", -1},
      {"quote \" backslash \\ tab \t newline \n", 7},
      {"Idioma \xC3\xB1 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xAE", 3},
  };
  // These are values that careless printing would change. 16777215 is 2^24 - 1 and uses all 24
  // bits of a float's precision; the subnormal is the smallest step above zero.
  const std::vector<std::pair<std::string, float>> floats = {
      {"volumen", -20.0f},
      {"tenth", 0.1f},
      {"third", 1.0f / 3.0f},
      {"whole", 3.0f},
      {"negative zero", -0.0f},
      {"smallest normal", std::numeric_limits<float>::min()},
      {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
      {"largest", std::numeric_limits<float>::max()},
      {"odd mantissa", 16777215.0f},
      {"m\xC3\xBAsica", 0.7f},
  };
  {
    SettingsStore store({nested});
    for (const auto& [key, value] : ints) store.set_int(key, value);
    for (const auto& [key, value] : floats) store.set_float(key, value);
  }  // the destructor saves

  // Checks the text itself before reloading. 0.1f widened to double is about 0.1000000015, so the
  // comparison with 0.1 holds only if the shortest form was written.
  const json doc = read_json(nested);
  EXPECT_EQ(doc["version"], 1);
  EXPECT_EQ(doc["ints"]["High Score"], 12000);
  EXPECT_TRUE(doc["floats"]["whole"].is_number_float()) << "3.0f must not come back as an int";
  EXPECT_EQ(doc["floats"]["tenth"], 0.1) << "the file shows 0.1f as 0.1, readable by hand";

  SettingsStore reloaded({nested});
  for (const auto& [key, value] : ints) {
    SCOPED_TRACE(key);
    EXPECT_EQ(reloaded.get_int(key), value);
    EXPECT_EQ(reloaded.get_float(key), 0.0f);
  }
  for (const auto& [key, value] : floats) {
    SCOPED_TRACE(key);
    // Compares bits because == calls -0.0f and 0.0f equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reloaded.get_float(key)), std::bit_cast<std::uint32_t>(value));
    EXPECT_EQ(reloaded.get_int(key), 0);
  }
  EXPECT_TRUE(warnings().empty());
}

TEST_F(SettingsStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
  SettingsStore store({file_});
  store.set_float("volumen", -20.0f);
  store.set_float("volumen", std::numeric_limits<float>::quiet_NaN());
  store.set_float("volumen", std::numeric_limits<float>::infinity());
  // A refused value must not create its key either.
  store.set_float("new key", -std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.get_float("volumen"), -20.0f);
  EXPECT_FALSE(store.has_key("new key"));
  store.flush_and_wait();
  EXPECT_EQ(read_json(file_)["floats"]["volumen"], -20.0);
  // Three refusals in a row, on two keys, but a single warning.
  EXPECT_EQ(warnings().size(), 1u);
}

// --- when the file is written ---------------------------------------------------------------

TEST_F(SettingsStoreTest, WritesEveryFrameReplaceTheFileOncePerInterval) {
  // An interval of one second, with the time supplied by the loop and not by a clock.
  SettingsStore store({file_, 1.0});
  for (int frame = 0; frame < 180; ++frame) {
    store.set_int("LastScore", frame);
    store.tick(frame / 60.0);
    // Let each due write land, so coalescing cannot hide extra hand-offs.
    if (frame % 60 == 0) {
      // Writes fall due at frames 0, 60 and 120, that is at 0, 1 and 2 seconds; at frame 60 the
      // total should be 60 / 60 + 1 = 2.
      ASSERT_TRUE(wait_for_writes(store, static_cast<std::uint64_t>(frame / 60 + 1)));
    }
  }
  // Frames 121 to 179 changed the value after the last due write, so the flush below adds the
  // fourth and saves 179.
  EXPECT_EQ(store.writes_completed(), 3u);
  store.flush_and_wait();
  EXPECT_EQ(store.writes_completed(), 4u);
  EXPECT_EQ(read_json(file_)["ints"]["LastScore"], 179);
}

TEST_F(SettingsStoreTest, RewritingUnchangedValuesCostsNoWrite) {
  // With an interval of 0 no tick is held back by time, so just the comparison with the stored
  // value can keep the count at one.
  SettingsStore store({file_, 0.0});
  store.set_float("volumen", -20.0f);
  store.set_int("Language", 1);
  store.flush_and_wait();
  ASSERT_EQ(store.writes_completed(), 1u);
  for (int frame = 0; frame < 180; ++frame) {
    store.set_float("volumen", -20.0f);
    store.set_int("Language", 1);
    store.tick(frame / 60.0);
  }
  store.request_flush();
  store.flush_and_wait();
  EXPECT_EQ(store.writes_completed(), 1u);

  store.set_float("volumen", 0.0f);
  store.set_float("volumen", -0.0f);  // a different float, so a real change
  store.flush_and_wait();
  EXPECT_EQ(store.writes_completed(), 2u);
}

TEST_F(SettingsStoreTest, RequestFlushWritesBeforeTheIntervalIsOver) {
  // The long interval rules out a second timed write: after the first, whatever lands must come
  // from the explicit flush.
  SettingsStore store({file_, 1000.0});
  store.set_int("Language", 1);
  store.tick(0.0);
  // Waits for the first write, so that it cannot merge with the second and leave the count short.
  ASSERT_TRUE(wait_for_writes(store, 1));
  store.set_int("Language", 2);
  store.tick(0.5);
  store.request_flush();
  ASSERT_TRUE(wait_for_writes(store, 2));
  EXPECT_EQ(read_json(file_)["ints"]["Language"], 2);

  store.request_flush();  // nothing changed since
  store.flush_and_wait();
  EXPECT_EQ(store.writes_completed(), 2u);
}

// --- unusable files ------------------------------------------------------------------------

TEST_F(SettingsStoreTest, UnusableFileIsSetAsideWithOneWarningAndDefaultsUsed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  // Returns a function with its own copy of the content, as the temporary strings in the table are
  // gone by the time it is called.
  const auto text = [](std::string content) { return [content](const fs::path& file) { write_text(file, content); }; };
  // Several of these contain a readable "a", so the check that the key is absent shows that the
  // whole file was refused. The oversized one is 16 bytes of valid JSON plus as many spaces as the
  // cap allows, 16 bytes too many; the nested one opens 100000 brackets.
  const std::vector<Case> cases = {
      {"not json", text("High Score = 12000")},
      {"empty", text("")},
      {"cut off mid-write", text(R"({"version":1,"ints":{"a":1,"b")")},
      {"array at top", text("[1,2,3]")},
      {"ints not an object", text(R"({"version":1,"ints":[1]})")},
      {"version not a number", text(R"({"version":"one","ints":{"a":1}})")},
      {"over the size cap", text(R"({"ints":{"a":1}})" + std::string(SettingsStore::max_file_bytes, ' '))},
      {"nested past the depth cap",
       text(R"({"version":1,"ints":{"a":1},"notes":)" + std::string(100000, '[') + std::string(100000, ']') + "}")},
      {"a folder",
       [](const fs::path& file) {
         // A folder with something in it, to show that it is moved with its content and not
         // deleted.
         fs::create_directory(file);
         write_text(file / "inside", "x");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir_ / c.name;
    fs::create_directory(folder);
    const fs::path file = folder / "settings.json";
    c.make(file);
    const bool was_folder = fs::is_directory(file);
    // Kept to compare with the file set aside, which must hold the same bytes.
    const std::string original = was_folder ? "" : read_text(file);
    // The list lives as long as the fixture, so the previous case's warning has to go before this
    // one is counted.
    clear_warnings();

    SettingsStore store({file});
    EXPECT_FALSE(store.has_key("a"));
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find(file.string()), std::string::npos) << warnings()[0];

    const std::vector<std::string> set_aside = names_starting_with(folder, "settings.json.bad-");
    ASSERT_EQ(set_aside.size(), 1u);
    const fs::path bad = folder / set_aside[0];
    if (was_folder) {
      EXPECT_TRUE(fs::exists(bad / "inside"));
    } else {
      EXPECT_EQ(read_text(bad), original);
    }

    // The original name is free again, so saving works as usual, leaves the bad file alone and
    // adds no warning.
    store.set_int("a", 7);
    store.flush_and_wait();
    EXPECT_EQ(read_json(file)["ints"]["a"], 7);
    EXPECT_TRUE(fs::exists(bad));
    EXPECT_EQ(warnings().size(), 1u);
  }
}

TEST_F(SettingsStoreTest, FileRightAtTheSizeCapStillLoads) {
  std::string content = R"({"ints":{"a":1}})";
  // Spaces after the JSON are legal, and fill the file to exactly the cap: with 16 bytes of
  // content, the cap minus 16 spaces.
  content += std::string(SettingsStore::max_file_bytes - content.size(), ' ');
  write_text(file_, content);
  SettingsStore store({file_});
  EXPECT_EQ(store.get_int("a"), 1);
  EXPECT_TRUE(warnings().empty());
}

TEST_F(SettingsStoreTest, RepeatedBadStartsKeepEveryBadFile) {
  for (const char* content : {"first bad", "second bad", "third bad"}) {
    write_text(file_, content);
    // Creating the store is enough to move the bad file away; the next round then writes a new one
    // under the same name.
    SettingsStore store({file_});
  }
  std::vector<std::string> contents;
  for (const std::string& name : names_starting_with(dir_, "settings.json.bad-")) {
    contents.push_back(read_text(dir_ / name));
  }
  // Neither the folder's order nor the names given to the bad files are fixed, so just the
  // contents are compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first bad", "second bad", "third bad"}));
}

TEST_F(SettingsStoreTest, ValuesOfTheWrongKindAreSkippedWithOneWarning) {
  // "whole" passes as an int because 42.0 has no fraction, while 1.5 has one and 10000000000 is
  // above the int limit of 2147483647. "from int" shows that a whole number is fine as a float.
  // "High Score" stands in both groups, and the int is the one kept.
  write_text(file_, R"({"version":1,
    "ints":{"High Score":12000,"name":"x","none":null,"half":1.5,"huge":10000000000,"list":[1],
            "whole":42.0},
    "floats":{"volumen":-20.5,"tenth":0.1,"flag":true,"nested":{"a":1},"from int":3,"High Score":1.0}})");
  SettingsStore store({file_});
  EXPECT_EQ(store.get_int("High Score"), 12000);
  EXPECT_EQ(store.get_int("whole"), 42);
  EXPECT_EQ(store.get_float("volumen"), -20.5f);
  EXPECT_EQ(store.get_float("tenth"), 0.1f);
  EXPECT_EQ(store.get_float("from int"), 3.0f);
  for (const char* skipped : {"name", "none", "half", "huge", "list", "flag", "nested"}) {
    EXPECT_FALSE(store.has_key(skipped)) << skipped;
  }
  EXPECT_EQ(warnings().size(), 1u);
  // Skipping entries is not a reason to set the file aside.
  EXPECT_TRUE(names_starting_with(dir_, "settings.json.bad-").empty());
}

// NaN and numbers past a float are not JSON; one of them must not cost the whole file.
TEST_F(SettingsStoreTest, NumbersJsonCannotHoldAreSkippedAndTheRestKept) {
  // 1e400 is too large even for a double and 1e39 passes the float limit of about 3.4e38, so both
  // are dropped. 1e-40 is below the normal float range but still fits as a subnormal and is kept.
  // The string that contains NaN and Infinity is skipped for being a string, and must not disturb
  // the entries around it.
  write_text(file_, R"({"version":1, "ints":{"High Score":12000, "lives":NaN, "name":"NaN, Infinity"},
    "floats":{"volumen":-20.5, "far":1e400, "farther":-Infinity, "past float":1e39, "tiny":1e-40}})");
  SettingsStore store({file_});
  EXPECT_EQ(store.get_int("High Score"), 12000);
  EXPECT_EQ(store.get_float("volumen"), -20.5f);
  EXPECT_GT(store.get_float("tiny"), 0.0f);
  for (const char* skipped : {"lives", "name", "far", "farther", "past float"}) {
    EXPECT_FALSE(store.has_key(skipped)) << skipped;
  }
  EXPECT_EQ(warnings().size(), 1u);
  EXPECT_TRUE(names_starting_with(dir_, "settings.json.bad-").empty());
}

TEST_F(SettingsStoreTest, TemporaryFilesOfAKilledWriterAreRemovedAtStart) {
  write_text(file_, R"({"version":1,"ints":{"a":5}})");
  // Cut off in the middle of a value: it must be deleted, neither loaded nor reported.
  write_text(dir_ / "settings.json.tmp-1234-1-0", R"({"version":1,"ints":{"a":)");
  write_text(dir_ / "settings.json.tmp-junk", "");
  // Belongs to another settings file, so the cleanup has to match this store's full file name and
  // not just the tmp part.
  write_text(dir_ / "other.json.tmp-1", "not ours");
  SettingsStore store({file_});
  EXPECT_EQ(store.get_int("a"), 5);
  EXPECT_TRUE(names_starting_with(dir_, "settings.json.tmp-").empty());
  EXPECT_TRUE(fs::exists(dir_ / "other.json.tmp-1"));
  EXPECT_TRUE(warnings().empty());
}

// --- failing disks -------------------------------------------------------------------------

// A regular file where the folder should be fails for root too.
TEST_F(SettingsStoreTest, WriteFailuresWarnOncePerStreakAndRetryQuietly) {
  const fs::path blocker = dir_ / "data";
  write_text(blocker, "a file, not a folder");
  // The parent of this path is a regular file, so no folder can be made there and no write can
  // succeed.
  const fs::path file = blocker / "settings.json";
  SettingsStore store({file, 1.0});

  store.set_int("High Score", 1);
  store.flush_and_wait();
  store.set_int("High Score", 2);
  store.flush_and_wait();
  // 300 ticks cover five seconds, enough for several retries at an interval of one second.
  for (int frame = 0; frame < 300; ++frame) store.tick(frame / 60.0);  // retries once a second
  store.flush_and_wait();
  EXPECT_EQ(store.writes_completed(), 0u);
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_NE(warnings()[0].find(file.string()), std::string::npos) << warnings()[0];

  // The retry needs no new value to succeed once the folder can be made.
  fs::remove(blocker);
  // Well past the next retry time, and with no new set_int(): the value 2 must still be waiting
  // from the failed flushes.
  store.tick(100.0);
  ASSERT_TRUE(wait_for_writes(store, 1));
  EXPECT_EQ(read_json(file)["ints"]["High Score"], 2);

  // By now the blocker's name belongs to the folder the store created, with the settings file in
  // it.
  fs::remove_all(blocker);
  write_text(blocker, "a file again");
  store.set_int("High Score", 3);
  store.flush_and_wait();
  // A second failure in the new streak, which must stay silent.
  store.set_int("High Score", 4);
  store.flush_and_wait();
  EXPECT_EQ(warnings().size(), 2u) << "a success in between allows exactly one more warning";
}

TEST_F(SettingsStoreTest, ReadOnlyFolderKeepsTheOldFile) {
  {
    // The scope ends the first store and so saves a good file while the folder can still be
    // written.
    SettingsStore store({file_});
    store.set_int("High Score", 12000);
  }
  const std::string old = read_text(file_);
  // Reading and entering remain allowed, so the file still loads, but nothing can be created,
  // renamed or removed in the folder.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  if (!folder_permissions_enforced(dir_)) GTEST_SKIP() << "running as root: folder permissions do not apply";

  SettingsStore store({file_});
  store.set_int("High Score", 13000);
  store.flush_and_wait();
  store.set_int("High Score", 14000);
  store.flush_and_wait();
  EXPECT_EQ(read_text(file_), old);
  EXPECT_EQ(store.get_int("High Score"), 14000) << "the game goes on with the new value";
  EXPECT_EQ(warnings().size(), 1u);
  // The failed saves must not leave partial files behind either.
  EXPECT_TRUE(names_starting_with(dir_, "settings.json.tmp-").empty());
}

TEST_F(SettingsStoreTest, UnreadableFileIsSetAside) {
  write_text(file_, R"({"version":1,"ints":{"a":5}})");
  fs::permissions(file_, fs::perms::none, fs::perm_options::replace);
  // Tries to open the file directly: success means that the permissions do not bind this user and
  // the test would prove nothing.
  if (std::ifstream(file_)) GTEST_SKIP() << "running as root: file permissions do not apply";

  SettingsStore store({file_});
  EXPECT_FALSE(store.has_key("a"));
  EXPECT_EQ(warnings().size(), 1u);
  // Renaming needs write access to the folder and not to the file, so even an unreadable file can
  // be moved.
  EXPECT_EQ(names_starting_with(dir_, "settings.json.bad-").size(), 1u);
}

TEST_F(SettingsStoreTest, BadFileThatCannotBeMovedIsNeverOverwritten) {
  write_text(file_, "not json");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  if (!folder_permissions_enforced(dir_)) GTEST_SKIP() << "running as root: folder permissions do not apply";

  // The bad file is found here, while the read-only folder prevents the rename.
  SettingsStore store({file_});
  // From here on the disk would accept a save, so if the file stays as it was, the store itself is
  // holding back.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);  // writable again
  store.set_int("a", 1);
  store.tick(0.0);
  store.request_flush();
  store.flush_and_wait();
  EXPECT_EQ(read_text(file_), "not json");
  EXPECT_EQ(store.writes_completed(), 0u);
  // The warning from loading is the only one; the saves that do not happen add none.
  EXPECT_EQ(warnings().size(), 1u);
}

// A full disk, simulated with a file size limit (which root obeys too). Run in a child process
// because the limit applies to the whole process.
TEST_F(SettingsStoreTest, FullDiskKeepsTheOldFileAndWarnsOnce) {
  {
    SettingsStore store({file_});
    store.set_int("High Score", 12000);
  }
  const std::string old = read_text(file_);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // Test assertions in the child would not reach the parent, so it reports through its exit code.
  // It leaves by _exit, which skips the fixture's TearDown and so keeps the folder for the parent
  // to inspect.
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // make oversize writes fail with EFBIG instead of killing
    // Leaves 64 bytes more than the old file, so a save can begin but not finish.
    const rlimit limit{old.size() + 64, old.size() + 64};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(90);
    int child_warnings = 0;
    std::uint64_t writes = 0;
    {
      // The child counts for itself, since its copy of the fixture's list is never seen by the
      // parent.
      ScopedLogSink sink([&](LogLevel level, std::string_view) {
        if (level == LogLevel::warning) ++child_warnings;
      });
      SettingsStore store({file_, 0.0});
      // A hundred entries of at least 12 characters come to over 1200 bytes, far beyond the spare
      // 64.
      for (int i = 0; i < 100; ++i) store.set_int("filler " + std::to_string(i), i);
      store.flush_and_wait();
      // A second failed save, to check that the warning is not repeated.
      store.set_int("High Score", 13000);
      store.flush_and_wait();
      writes = store.writes_completed();
    }
    ::_exit(writes != 0 ? 91 : child_warnings != 1 ? 92 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit code, so that is ruled out before the codes are
  // compared.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 90) << "could not set the file size limit";
  EXPECT_NE(WEXITSTATUS(status), 91) << "a write succeeded despite the full disk";
  EXPECT_NE(WEXITSTATUS(status), 92) << "expected exactly one warning";
  EXPECT_EQ(read_text(file_), old);
  EXPECT_TRUE(names_starting_with(dir_, "settings.json.tmp-").empty());
}

// --- where the file lives -------------------------------------------------------------------

TEST(SettingsStoreDefaultPath, PrefersXdgDataHomeThenHome) {
  // Copies the value, because the pointer from getenv may stop being valid once the variable is
  // changed. A missing variable stays distinct from one that is set.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const std::optional<std::string> old_xdg = saved("XDG_DATA_HOME");
  const std::optional<std::string> old_home = saved("HOME");
  // Null removes the variable; the cases and the final restore both rely on this.
  const auto set = [](const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  };

  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An absolute data folder wins. A relative one is ignored in favour of .local/share under the
  // home folder, and with neither variable set the result is a bare file name, relative to the
  // working directory.
  for (const Case& c : {
           Case{"/data", "/home/ana", "/data/torvund/settings.json"},
           Case{"", "/home/ana", "/home/ana/.local/share/torvund/settings.json"},
           Case{"relative/dir", "/home/ana", "/home/ana/.local/share/torvund/settings.json"},
           Case{nullptr, "/home/ana", "/home/ana/.local/share/torvund/settings.json"},
           Case{nullptr, nullptr, "settings.json"},
       }) {
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    // EXPECT lets the loop continue after a mismatch, so the old environment is still restored at
    // the end for later tests.
    EXPECT_EQ(SettingsStore::default_path(), fs::path(c.expected))
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
  }
  set("XDG_DATA_HOME", old_xdg ? old_xdg->c_str() : nullptr);
  set("HOME", old_home ? old_home->c_str() : nullptr);
}

}  // namespace
}  // namespace torvund
