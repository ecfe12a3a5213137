#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/run_binary.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {

// What one headless run of the game binary left: its state dump at exit and the settings file
// it wrote, each as text (for comparing two runs byte for byte) and parsed.
struct GameRun {
  int code = -1;
  std::string output;
  nlohmann::json state;
  std::string state_text;
  nlohmann::json settings;
  std::string settings_text;
};

inline std::string read_text_file(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Plays `input` (a script or a recording; empty: no input) for `frames` on a new empty settings
// file; `extra` goes on the command line as it stands ("--scene stage_3", "--trace FILE"). A
// recording that drifts from its hashes exits with 3, which fails the calling test.
inline GameRun play_game(const std::filesystem::path& input, int frames, const std::string& extra = "") {
  const TempContent scratch;
  const std::filesystem::path dump = scratch.path("dump.json");
  const std::filesystem::path settings = scratch.path("settings.json");
  const std::string from = input.empty() ? "" : " --input " + input.string();
  const BinaryRun run = run_binary("--headless --frames " + std::to_string(frames) + from + " --settings " +
                                   settings.string() + " --dump " + dump.string() + " " + extra);
  EXPECT_EQ(run.code, 0) << "exit code 3 is a replay that drifted from its recording: " << run.output.substr(0, 2000);
  GameRun out;
  out.code = run.code;
  out.output = run.output;
  out.state_text = read_text_file(dump);
  out.state = nlohmann::json::parse(out.state_text, nullptr, false);
  out.settings_text = read_text_file(settings);
  out.settings = nlohmann::json::parse(out.settings_text, nullptr, false);
  return out;
}

// The scene's place in the shipped build order, -1 when it has none.
inline int build_index_of(const std::string& scene) {
  std::ifstream in(std::filesystem::path(TORVUND_CONTENT_DIR) / "project.json");
  const nlohmann::json project = nlohmann::json::parse(in, nullptr, false);
  if (!project.is_object()) return -1;
  int i = 0;
  for (const nlohmann::json& n : project["build_order"]) {
    if (n == scene) return i;
    ++i;
  }
  return -1;
}

}  // namespace torvund::testing
