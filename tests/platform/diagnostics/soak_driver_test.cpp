// The soak driver: it walks every scene of the build order in cycles, its input is seeded, and
// its memory check tells a scene that keeps growing the heap from one that does not.

#include "platform/diagnostics/soak_driver.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/options.hpp"
#include "platform/diagnostics/memory_probe.hpp"
#include "platform/input/input_state.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Keeps 8 KB more every frame for as long as its scene runs, and never gives it back: the
// kind of growth a soak exists to catch (reachable, so a leak checker at exit would not).
class Hoarder : public Component {
 public:
  static constexpr std::string_view kTypeName = "SoakHoarder";
  static void describe(FieldList<Hoarder>&) {}
  static std::vector<std::unique_ptr<char[]>>& hoard() {
    static std::vector<std::unique_ptr<char[]>> h;
    return h;
  }
  void every_frame() override {
    auto block = std::make_unique<char[]>(8192);
    block[0] = 1;  // touched, so no allocator can skip it
    hoard().push_back(std::move(block));
  }
};

class SoakDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = temp_.root();
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "input");
    fs::copy_file(fs::path(TORVUND_CONTENT_DIR) / "input" / "bindings.json", root_ / "input" / "bindings.json");
    // A name reserved before its scene exists, and one listed twice: the walk is a, b, c.
    std::ofstream(root_ / "project.json") << R"({"build_order": ["a", "b", "later", "c", "b"]})";
    for (const char* s : {"a", "b", "c"})
      std::ofstream(root_ / "scenes" / (std::string(s) + ".json")) << R"({"objects": [{"name": "Thing"}]})";
  }
  void TearDown() override { Hoarder::hoard().clear(); }

  void hoard_in_scene_b() {
    std::ofstream(root_ / "scenes" / "b.json")
        << R"({"objects": [{"name": "Thing", "components": [{"type": "SoakHoarder"}]}]})";
  }

  // Runs a whole soak as the runner does; returns the scene of every frame and the input the
  // engine applied, frame by frame.
  struct Run {
    std::vector<int> scenes;
    std::vector<std::string> input;
    std::unique_ptr<SoakDriver> driver;
  };
  Run run(std::uint64_t seed, double seconds) {
    ComponentRegistry registry = full_registry();
    registry.add<Hoarder>();
    ContentLibrary content(root_, std::move(registry));
    content.load_project();
    Engine engine(content, EngineOptions{seed});
    engine.scenes().load_now(0);
    Run r;
    r.driver = std::make_unique<SoakDriver>(engine, SoakDriver::Options{seed, seconds});
    for (std::uint64_t f = 1; f <= r.driver->total_frames(); ++f) {
      r.driver->before_frame(f);
      engine.run_frame(1.0 / 60.0);
      r.driver->after_frame(f);
      r.scenes.push_back(engine.scenes().active_index());
      std::string applied;
      for (const auto& e : engine.input().applied()) applied += e.name + "=" + std::to_string(e.value) + " ";
      r.input.push_back(applied);
    }
    return r;
  }

  TempContent temp_;
  fs::path root_;
};

TEST_F(SoakDriverTest, WalksEverySceneOfTheBuildOrderInCyclesAndSamplesEachVisit) {
  const Run r = run(5, 36.0);  // 3 scenes: 6 cycles of 2 s visits
  EXPECT_THAT(r.driver->walk(), ::testing::ElementsAre(0, 1, 3));
  EXPECT_EQ(r.driver->frames_per_scene(), 120u);
  std::vector<int> visits;
  for (int s : r.scenes) {
    if (visits.empty() || visits.back() != s) visits.push_back(s);
  }
  EXPECT_THAT(visits, ::testing::ElementsAre(0, 1, 3, 0, 1, 3, 0, 1, 3, 0, 1, 3, 0, 1, 3, 0, 1, 3));
  EXPECT_EQ(r.driver->cycles_completed(), 6);
  ASSERT_EQ(r.driver->samples().size(), 18u);  // one per visit, after its first frame
  for (std::size_t i = 0; i < 18; ++i) {
    EXPECT_EQ(r.driver->samples()[i].scene, (std::vector<int>{0, 1, 3})[i % 3]) << i;
    EXPECT_EQ(r.driver->samples()[i].cycle, static_cast<int>(i / 3)) << i;
  }
  EXPECT_EQ(r.driver->memory_growth(), "");
  EXPECT_EQ(r.driver->report()["memory"], "flat");
}

TEST_F(SoakDriverTest, InputIsRandomButTheSameForTheSameSeed) {
  const Run a = run(11, 12.0);
  const Run b = run(11, 12.0);
  const Run c = run(12, 12.0);
  EXPECT_EQ(a.input, b.input);
  EXPECT_NE(a.input, c.input);
  int frames_with_input = 0;
  for (const auto& applied : a.input) frames_with_input += applied.empty() ? 0 : 1;
  // About one frame in six changes something: enough to play, not a button mash.
  EXPECT_GT(frames_with_input, static_cast<int>(a.input.size()) / 10);
  EXPECT_LT(frames_with_input, static_cast<int>(a.input.size()) / 3);
}

TEST_F(SoakDriverTest, AHeapThatKeepsGrowingInOneSceneIsReportedWithThatScene) {
  if (heap_bytes_in_use() == 0) GTEST_SKIP() << "this allocator reports no heap use";
  hoard_in_scene_b();
  const Run r = run(5, 36.0);  // 6 visits of 120 frames to b: 5.6 MB kept
  const std::string growth = r.driver->memory_growth();
  EXPECT_THAT(growth, HasSubstr("heap grew from "));
  EXPECT_THAT(growth, HasSubstr("most of it while in scene 1 ("));
  EXPECT_EQ(r.driver->report()["memory"], growth);
}

TEST_F(SoakDriverTest, ARunTooShortForTwoCyclesAfterWarmUpSaysSo) {
  const Run r = run(5, 12.0);  // the 2 s minimum visit: 2 cycles only
  EXPECT_EQ(r.driver->memory_growth(), "");
  EXPECT_EQ(r.driver->report()["memory"], "too short to tell");
}

TEST(SoakCommandLine, SoakIsHeadlessAndRunsItsSecondsOfFrames) {
  const ParsedOptions p = parse_options({"--soak", "90"});
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.frames, 90 * 60);
  EXPECT_NE(parse_options({"--soak", "0"}).error, "");
  EXPECT_NE(parse_options({"--soak", "soon"}).error, "");
}

// The game binary itself, on the shipped content: every scene of the build order, a verdict
// on stdout and the samples in the dump.
TEST(SoakBinary, PlaysEveryShippedSceneAndReportsMemoryInTheDump) {
  // Every scene of the build order that has its file, at the index it is first listed.
  std::ifstream project(fs::path(TORVUND_CONTENT_DIR) / "project.json");
  const auto order = nlohmann::json::parse(project).at("build_order").get<std::vector<std::string>>();
  std::vector<int> playable;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const fs::path scene = fs::path(TORVUND_CONTENT_DIR) / "scenes" / order[i];
    const bool first = std::find(order.begin(), order.end(), order[i]) - order.begin() == static_cast<long>(i);
    if (first && (fs::exists(scene.string() + ".json") || fs::exists(scene.string() + ".tmj")))
      playable.push_back(static_cast<int>(i));
  }
  // Three cycles of the shortest visits (2 s), however many scenes there are.
  const std::size_t seconds = playable.size() * 2 * 3;
  const TempContent dir;
  const fs::path dump = dir.path("soak.json");
  const BinaryRun r = run_binary("--soak " + std::to_string(seconds) + " --seed 4 --dump " + dump.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("torvund: soak: "));
  std::ifstream in(dump);
  const auto j = nlohmann::json::parse(in);
  const auto& soak = j.at("soak");
  EXPECT_GE(soak.at("cycles").get<int>(), 2);
  std::vector<int> seen;
  for (const auto& s : soak.at("samples")) seen.push_back(s.at("scene").get<int>());
  for (int i : playable) EXPECT_THAT(seen, ::testing::Contains(i)) << order[static_cast<std::size_t>(i)];
}

}  // namespace
}  // namespace torvund::testing
