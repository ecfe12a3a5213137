// The content watcher, driven by hand: the clock is the test's, every look at the files is a
// call, so nothing waits on real time.
#include "platform/content/file_watch.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/temp_content.hpp"

namespace torvund {
namespace {

using testing::TempContent;

class FileWatchTest : public ::testing::Test {
 protected:
  FileWatchTest() {
    map_ = folder_.write("scenes/stage.tmj", "{}");
    tiles_ = folder_.write("art/tiles.tsj", "{}");
    watch_.watch({map_, tiles_});
  }
  // A save: new bytes of another length, so the stamp changes whatever the clock's grain.
  void save(const std::filesystem::path& file) {
    folder_.write(file.lexically_relative(folder_.root()).string(), std::string(++saves_, 'x'));
  }

  TempContent folder_;
  std::filesystem::path map_;
  std::filesystem::path tiles_;
  FileWatch watch_{FileWatch::Options{0.1, 0.25}};
  int saves_ = 0;
};

TEST_F(FileWatchTest, NothingChangedNothingReported) {
  for (double t = 0.0; t < 5.0; t += 0.05) ASSERT_FALSE(watch_.poll(t)) << t;
}

TEST_F(FileWatchTest, ASaveIsReportedOnceItHoldsStill) {
  EXPECT_FALSE(watch_.poll(0.0));
  save(map_);
  EXPECT_FALSE(watch_.poll(0.1)) << "seen, not settled";
  EXPECT_TRUE(watch_.settling());
  EXPECT_FALSE(watch_.poll(0.3));
  EXPECT_TRUE(watch_.poll(0.36)) << "0.25 s after it was seen";
  EXPECT_EQ(watch_.changed(), std::vector<std::filesystem::path>{map_});
  EXPECT_FALSE(watch_.poll(0.5)) << "reported once";
  EXPECT_FALSE(watch_.poll(2.0));
}

TEST_F(FileWatchTest, ABurstOfWritesIsOneChange) {
  int reports = 0;
  double t = 0.0;
  // An editor writing the map and its tileset over a second, a write every 0.2 s.
  for (int i = 0; i < 6; ++i, t += 0.2) {
    save(i % 2 ? tiles_ : map_);
    reports += watch_.poll(t);
  }
  for (; t < 3.0; t += 0.05) reports += watch_.poll(t);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(watch_.changed().size(), 2u) << "both files, in the one report";
}

TEST_F(FileWatchTest, ARemovedFileIsAChangeAndSoIsItsReturn) {
  watch_.poll(0.0);
  std::filesystem::remove(tiles_);
  EXPECT_FALSE(watch_.poll(0.1));
  EXPECT_TRUE(watch_.poll(0.4));
  EXPECT_EQ(watch_.changed(), std::vector<std::filesystem::path>{tiles_});
  save(tiles_);
  EXPECT_FALSE(watch_.poll(0.6));
  EXPECT_TRUE(watch_.poll(0.9));
}

TEST_F(FileWatchTest, AFileMissingFromTheStartIsWatchedForComingIn) {
  const std::filesystem::path later = folder_.path("templates/Later.json");
  watch_.watch({later});
  EXPECT_FALSE(watch_.poll(0.0));
  save(later);
  EXPECT_FALSE(watch_.poll(0.1));
  EXPECT_TRUE(watch_.poll(0.4));
}

}  // namespace
}  // namespace torvund
