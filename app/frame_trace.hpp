#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace torvund {

class Engine;

// The game state after each frame of a headless run, one JSON line each
// ({"frame": N, "state": {...}}), so a test or a person can follow a run frame by frame.
// With names given, only those objects are kept (with the scene, time and game-wide state).
class FrameTrace {
 public:
  FrameTrace(const std::string& path, std::vector<std::string> objects);
  bool good() const { return static_cast<bool>(out_); }
  void write(std::uint64_t frame, Engine& engine);

 private:
  std::ofstream out_;
  std::vector<std::string> objects_;
};

}  // namespace torvund
