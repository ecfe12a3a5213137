// Two players on stage 1, played by the game binary from the recorded replay
// tests/fixtures/replays/stage1_two_players.json (recorded from
// tests/fixtures/scripts/stage1_two_players.json the way replay_test.cpp says, with 2400
// frames): the first player runs the stage 1 route, the second joins with Keypad Enter in
// frame 90 and copies the first player's moves on the keypad player's inputs a frame later.
// The replay must not drift, and its per-frame trace shows the drop-in, the camera on the
// midpoint, both heroes in its view and never farther apart than the leash allows.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/scene/field_traits.hpp"
#include "tests/support/dump_reading.hpp"
#include "tests/support/run_binary.hpp"

namespace torvund::testing {
namespace {
namespace fs = std::filesystem;

constexpr int kFrames = 2400;
constexpr int kDropIn = 90;
// The view at orthographic size 5 on 640x360: 8.9 units either side of the camera.
constexpr float kHalfWidth = 5.0f * 640.0f / 360.0f;

float x_of(const Json& o) { return o["position"][0].get<float>(); }
float y_of(const Json& o) { return o["position"][1].get<float>(); }

TEST(TwoPlayersReplay, TheSecondHeroJoinsAndTheCameraKeepsBothInViewWithoutDrift) {
  const fs::path dir = fs::temp_directory_path() / ("torvund_two_players_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path trace = dir / "trace.jsonl";
  const BinaryRun run =
      run_binary("--headless --frames " + std::to_string(kFrames) + " --input " + std::string(TORVUND_TEST_FIXTURES) +
                 "/replays/stage1_two_players.json" + " --settings " + (dir / "settings.json").string() + " --trace " +
                 trace.string() +
                 " --trace-objects \"Torvund_player,Torvund_player2(Clone),Main Camera,MiddlePointObject(Clone)\"");
  ASSERT_EQ(run.code, 0) << "exit code 3 is a replay that drifted from its recording: " << run.output;

  std::ifstream in(trace);
  std::string line;
  int frames = 0, with_two = 0;
  float farthest = 0.0f;
  float last_mid_x = NAN;  // the midpoint after the frame before
  while (std::getline(in, line)) {
    const Json f = Json::parse(line, nullptr, false);
    ASSERT_FALSE(f.is_discarded());
    ++frames;
    const Json& state = f["state"];
    const Json* first = dump_object(state, "Torvund_player");
    const Json* second = dump_object(state, "Torvund_player2(Clone)");
    const Json* camera = dump_object(state, "Main Camera");
    ASSERT_TRUE(first && camera);
    if (f["frame"].get<int>() < kDropIn) {
      EXPECT_EQ(second, nullptr) << "frame " << f["frame"];
      continue;
    }
    ASSERT_NE(second, nullptr) << "frame " << f["frame"];
    ++with_two;
    EXPECT_LT(std::fabs(x_of(*first) - x_of(*camera)), kHalfWidth) << "frame " << f["frame"];
    EXPECT_LT(std::fabs(x_of(*second) - x_of(*camera)), kHalfWidth) << "frame " << f["frame"];
    // The camera moves before the midpoint does in a frame: it sits where the midpoint was
    // left by the frame before, inside its limits.
    const Json* mid = dump_object(state, "MiddlePointObject(Clone)");
    ASSERT_NE(mid, nullptr) << "frame " << f["frame"];
    if (!std::isnan(last_mid_x)) {
      const Json& clamp = dump_fields(*camera, "ClampCamera");
      const float expected = std::clamp(last_mid_x, clamp["minX"].get<float>(), clamp["maxX"].get<float>());
      EXPECT_NEAR(x_of(*camera), expected, 1e-3f) << "frame " << f["frame"];
    }
    last_mid_x = x_of(*mid);
    farthest = std::max(farthest, std::hypot(x_of(*first) - x_of(*second), y_of(*first) - y_of(*second)));
  }
  EXPECT_EQ(frames, kFrames);
  EXPECT_EQ(with_two, kFrames - kDropIn + 1);
  EXPECT_LE(farthest, 15.5f);
  EXPECT_GT(farthest, 2.0f) << "the two heroes were apart at some time, so the camera had a middle to keep";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace torvund::testing
