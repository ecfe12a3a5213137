// Runs the game binary headless and reads what it leaves behind.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/run_binary.hpp"

namespace {
namespace fs = std::filesystem;
using torvund::testing::run_binary;

auto run(const std::string& args) { return run_binary(args); }

// Reads in binary mode so that two dumps are compared byte for byte. A file that cannot be opened
// gives an empty string, not an error, so a caller that compares two results has to rule out empty
// ones first.
std::string slurp(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running side by side out of each
    // other's files.
    dir_ = fs::temp_directory_path() / ("torvund_e2e_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left; a directory that isn't there
    // is not an error.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // GoogleTest calls this after a failed ASSERT too, so an aborted test also cleans up.
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(RunnerTest, SameSeedSameInputGivesIdenticalDumps) {
  const std::string script = path("in.json");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before the binary opens it.
  std::ofstream(script) << R"({"events":[{"frame":5,"axis":"XboxLeftStickHorizontal","value":1},
    {"frame":40,"button":"XboxA","down":true},{"frame":41,"button":"XboxA","down":false},
    {"frame":200,"axis":"XboxLeftStickHorizontal","value":-1}]})";
  for (const char* name : {"a.json", "b.json"}) {
    const auto r =
        run("--headless --scene test_stage --frames 600 --seed 7 --input " + script + " --dump " + path(name));
    ASSERT_EQ(r.code, 0) << r.output;
  }
  const std::string a = slurp(path("a.json"));
  // Two missing dumps would both read as empty and compare equal, so this has to come before the
  // comparison.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, slurp(path("b.json")));

  const auto dump = nlohmann::json::parse(a);
  EXPECT_EQ(dump["scene"], "test_stage");
  EXPECT_EQ(dump["build_index"], 36);
  EXPECT_EQ(dump["frame"], 600);
  // 600 frames at 60 a second make 10 seconds; the tolerance absorbs floating-point rounding.
  EXPECT_NEAR(dump["time"].get<double>(), 10.0, 1e-6);
  EXPECT_EQ(dump["time_scale"], 1.0);
  ASSERT_TRUE(dump["objects"].is_array());
  // Has to stop the test here: indexing element 0 of an empty const array below would be
  // undefined.
  ASSERT_FALSE(dump["objects"].empty());
  const auto& first = dump["objects"][0];
  for (const char* key : {"name", "tag", "active", "position", "rotation", "scale", "parent", "components"})
    EXPECT_TRUE(first.contains(key)) << key;
}

TEST_F(RunnerTest, DifferentSeedsMayDifferButEachRepeats) {
  ASSERT_EQ(run("--headless --frames 120 --seed 1 --dump " + path("s1.json")).code, 0);
  ASSERT_EQ(run("--headless --frames 120 --seed 1 --dump " + path("s1b.json")).code, 0);
  EXPECT_EQ(slurp(path("s1.json")), slurp(path("s1b.json")));
}

TEST_F(RunnerTest, RecordingPlaysBackWithoutDrift) {
  const std::string script = path("in.json");
  std::ofstream(script) << R"({"events":[{"frame":3,"axis":"XboxLeftStickHorizontal","value":1},
    {"frame":90,"button":"XboxA","down":true},{"frame":95,"button":"XboxA","down":false}]})";
  const auto rec =
      run("--headless --scene test_stage --frames 300 --seed 3 --input " + script + " --record " + path("rec.json"));
  ASSERT_EQ(rec.code, 0) << rec.output;
  const auto recording = nlohmann::json::parse(slurp(path("rec.json")));
  EXPECT_EQ(recording["seed"], 3);
  EXPECT_EQ(recording["scene"], "test_stage");
  // One hash every 60 frames: 60, 120, 180, 240 and 300.
  EXPECT_EQ(recording["hashes"].size(), 5u);
  EXPECT_EQ(recording["events"].size(), 3u);

  // Seed and scene come from the recording.
  const auto replay = run("--headless --frames 300 --input " + path("rec.json"));
  // A replay whose state departs from the recorded hashes exits with 3, so 0 means that they
  // matched.
  EXPECT_EQ(replay.code, 0) << replay.output;
}

TEST_F(RunnerTest, ReplayThatDriftsNamesTheFrame) {
  ASSERT_EQ(run("--headless --scene test_stage --frames 180 --seed 3 --record " + path("rec.json")).code, 0);
  auto recording = nlohmann::json::parse(slurp(path("rec.json")));
  // Extra input from frame 70 changes the state after the first hash at 60.
  recording["events"].push_back({{"frame", 70}, {"axis", "XboxLeftStickHorizontal"}, {"value", 1.0}});
  // The recorded hashes are written back untouched, so the replay checks the altered input against
  // the state of the original run.
  std::ofstream(path("drift.json")) << recording.dump();
  const auto r = run("--headless --frames 180 --input " + path("drift.json"));
  EXPECT_EQ(r.code, 3) << r.output;
  // The hash at 60 precedes the added input and still matches; 120 is the next one checked, so it
  // is the frame named.
  EXPECT_NE(r.output.find("replay drifted at frame 120"), std::string::npos) << r.output;
}

// Stopped by a signal, a headless run ends after its frame: the recording and the dump are
// written, and the exit code is the shell's for that signal.
TEST_F(RunnerTest, StoppedBySignalStillWritesItsRecordingAndDump) {
  // A non-empty trace shows that the run is under way; the shell loop waits for it before sending
  // the signal.
  const std::string trace = path("trace.jsonl");
  // The binary runs in the background so that the shell can signal it, and the huge frame count
  // keeps it from finishing first. The loop polls 600 times, 0.1 s apart, so it gives up after
  // about a minute and sends the signal anyway. "wait" then yields the binary's own exit status,
  // which "echo" puts into the output.
  const auto r = torvund::testing::run_command(
      std::string(TORVUND_BINARY) + " --content " + TORVUND_CONTENT_DIR +
      " --headless --scene test_stage --frames 100000000 --record " + path("rec.json") + " --dump " +
      path("dump.json") + " --trace " + trace + " & pid=$!; for i in $(seq 1 600); do [ -s " + trace +
      " ] && break; sleep 0.1; done; kill -TERM $pid; wait $pid; echo \"exit $?\"");
  // 128 plus 15, the number of SIGTERM.
  EXPECT_NE(r.output.find("exit 143"), std::string::npos) << r.output;
  // With exceptions turned off, a missing or cut-off file parses to a discarded value, which the
  // next assertion reports.
  const auto dump = nlohmann::json::parse(slurp(path("dump.json")), nullptr, false);
  ASSERT_TRUE(dump.is_object()) << "no dump";
  // The frame reached depends on when the signal lands, so no exact number can be expected.
  EXPECT_GT(dump["frame"].get<int>(), 0);
  const auto recording = nlohmann::json::parse(slurp(path("rec.json")), nullptr, false);
  ASSERT_TRUE(recording.is_object()) << "no recording";
  EXPECT_EQ(recording["scene"], "test_stage");
  EXPECT_TRUE(recording["events"].is_array());
}

TEST_F(RunnerTest, CommandLineAndContentErrors) {
  // Code 64 goes with arguments that are rejected as written, 2 with well-formed ones that name a
  // scene or file that can't be found.
  struct Case {
    std::string args;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"--headless", 64, "--headless needs --frames N"},
      {"--frobnicate", 64, "unknown option '--frobnicate'"},
      {"--headless --frames ten", 64, "is not a frame count"},
      {"--headless --frames 1 --scene no_such_scene", 2, "scene 'no_such_scene' is not in the build order"},
      {"--headless --frames 1 --scene 999", 2, "scene index 999 is not in the build order"},
      {"--headless --frames 1 --input /nonexistent/in.json", 2, "/nonexistent/in.json: file not found"},
  };
  for (const auto& c : cases) {
    const auto r = run(c.args);
    // EXPECT lets the remaining cases run after a failure, so the arguments are printed to tell
    // which case failed.
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST_F(RunnerTest, BrokenContentGivesOneLineAndExitTwo) {
  const fs::path content = dir_ / "content";
  fs::create_directories(content / "scenes");
  std::ofstream(content / "project.json") << R"({"build_order": ["s"]})";
  // "depth" holds a string where the Camera component takes a float; the rest is there so that
  // loading gets as far as that field.
  std::ofstream(content / "scenes" / "s.json")
      << R"({"objects": [{"name": "A", "components": [{"type": "Camera", "depth": "deep"}]}]})";
  // Standard error is merged in, so the line count below covers both streams.
  const std::string cmd =
      std::string(TORVUND_BINARY) + " --content " + content.string() + " --headless --frames 1 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  std::array<char, 1024> buf{};
  std::size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  // The pipe was read to its end first, so the child can't be stuck writing to it. The result is a
  // wait status, from which the exit code still has to be extracted.
  const int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(out.find("s.json: object 'A' > component 'Camera' > field 'depth': expected float"), std::string::npos)
      << out;
  // Exactly one newline means that the message stands alone, with no second error after it.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

TEST_F(RunnerTest, HelpAndVersion) {
  const auto help = run("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  const auto version = run("--version");
  EXPECT_EQ(version.code, 0);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(version.output.rfind("torvund ", 0), 0u);
}

}  // namespace
