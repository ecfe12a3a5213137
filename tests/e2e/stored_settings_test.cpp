// A setting the player chose holds from the first frame of the next run, in every scene: the
// stored volume reaches the mixer before anything plays, not only once the options menu runs.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/scene/field_traits.hpp"
#include "tests/support/run_binary.hpp"

namespace torvund::testing {
namespace {
namespace fs = std::filesystem;

struct VolumeCase {
  const char* scene;
  const char* stored;  // the settings file's "floats", or "" for no file at all
  float heard;         // "vGame" on the first frame, in dB
};

class StoredVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(StoredVolume, ReachesTheMixerOnTheFirstFrame) {
  const VolumeCase& c = GetParam();
  const std::string tag = std::to_string(::getpid()) + "_" + c.scene + "_" + std::to_string(static_cast<int>(c.heard));
  const fs::path settings = fs::temp_directory_path() / ("torvund_volume_" + tag + ".json");
  const fs::path dump = fs::temp_directory_path() / ("torvund_volume_dump_" + tag + ".json");
  std::string args = "--headless --frames 1 --scene " + std::string(c.scene) + " --dump " + dump.string();
  if (*c.stored != '\0') {
    std::ofstream(settings) << R"({"version": 1, "ints": {}, "floats": )" << c.stored << "}";
    args += " --settings " + settings.string();
  }
  const BinaryRun run = run_binary(args);
  ASSERT_EQ(run.code, 0) << run.output;
  std::ifstream in(dump);
  const Json state = Json::parse(in, nullptr, false);
  ASSERT_FALSE(state.is_discarded());
  EXPECT_FLOAT_EQ(state["mixer"]["vGame"].get<float>(), c.heard);
  EXPECT_FLOAT_EQ(state["mixer"]["vMusic"].get<float>(), 0.0f) << "music has its own group, left alone";
  fs::remove(settings);
  fs::remove(dump);
}

INSTANTIATE_TEST_SUITE_P(Scenes, StoredVolume,
                         ::testing::Values(VolumeCase{"open_title_01", R"({"volumen": -40})", -40.0f},
                                           VolumeCase{"story_opening", R"({"volumen": -80})", -80.0f},
                                           VolumeCase{"Transition1", R"({"volumen": -20})", -20.0f},
                                           VolumeCase{"stage_1", R"({"volumen": -60})", -60.0f},
                                           VolumeCase{"open_title_01", R"({})", 0.0f}, VolumeCase{"stage_1", "", 0.0f}),
                         [](const auto& tp) { return std::string(tp.param.scene) + "_" + std::to_string(tp.index); });

}  // namespace
}  // namespace torvund::testing
