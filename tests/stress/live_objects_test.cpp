// The cap on live objects: a template that copies itself multiplies every frame until the scene
// holds the most it may, then every further copy is refused, with one warning for the scene.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/log.hpp"
#include "tests/support/engine_fixture.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;

struct SelfCopyingContent {
  SelfCopyingContent() {
    root = fs::temp_directory_path() / ("torvund_live_objects_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates");
    std::ofstream(root / "project.json") << R"({"build_order": ["main"]})";
    std::ofstream(root / "scenes/main.json") << R"({"objects": [{"template": "self"}]})";
    std::ofstream(root / "templates/self.json") << R"({"name": "Self", "components": [{"type": "IntervalSpawner",
        "prefab": "self", "interval": 0, "lifetime": 1000, "maxCopies": 1000000}]})";
  }
  ~SelfCopyingContent() { fs::remove_all(root); }
  fs::path root;
};

TEST(LiveObjects, ATemplateThatCopiesItselfLevelsOffAtTheCapWithOneWarning) {
  SelfCopyingContent files;
  std::vector<std::string> warnings;
  ScopedLogSink sink([&](LogLevel level, std::string_view text) {
    if (level >= LogLevel::warning) warnings.emplace_back(text);
  });
  ContentFixture f(files.root);
  f.frames(30);  // a copy copies from its second frame on: the count grows like Fibonacci's
  EXPECT_EQ(f.engine->world().size(), World::kMaxLiveObjects);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind((files.root / "templates/self.json").string() + ": a copy of 'Self' refused", 0), 0u)
      << warnings[0];
  EXPECT_FALSE(f.engine->fatal_error());

  // A scene loaded again may say it once more.
  f.engine->scenes().load_now(0);
  f.frames(30);
  EXPECT_EQ(f.engine->world().size(), World::kMaxLiveObjects);
  EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace torvund::testing
