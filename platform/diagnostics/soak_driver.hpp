#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/random.hpp"

namespace torvund {

class Engine;

// Plays the game by itself for a long headless run (--soak): random but seeded input on every
// named button and axis of the content's bindings and on the engine's keys, and a walk through
// every scene of the build order, over and over, so that a scene added to the build order is
// soaked without anyone listing it. It watches the heap: a sample after each scene has loaded
// and run one frame, compared scene by scene between the first cycle after warm-up and the
// last. The first cycle through the build order is warm-up (caches, services, first loads).
//
// Per frame: before_frame() queues this frame's input, after_frame() switches scenes when a
// scene's time is up. Time is counted in frames (60 a second), so a paused game still moves on.
class SoakDriver {
 public:
  struct Options {
    std::uint64_t seed = 1;
    double total_seconds = 3600.0;
    // Heap growth tolerated between a scene's samples: the larger of the two.
    std::uint64_t slack_bytes = 1024u * 1024u;
    double slack_fraction = 0.05;
  };

  SoakDriver(Engine& engine, Options options);

  // Frames in all, and per scene visit: a sixth of the run over the build order, 2 to 60 s,
  // so that even a short run makes the cycles the memory check needs.
  std::uint64_t total_frames() const { return total_frames_; }
  std::uint64_t frames_per_scene() const { return frames_per_scene_; }

  void before_frame(std::uint64_t frame);
  void after_frame(std::uint64_t frame);

  struct Sample {
    int cycle = 0;
    int scene = 0;
    std::uint64_t frame = 0;
    std::uint64_t heap_bytes = 0;
    std::uint64_t resident_bytes = 0;
  };
  const std::vector<Sample>& samples() const { return samples_; }
  int cycles_completed() const { return cycle_; }

  // The memory verdict; empty when memory stayed flat (or the run was too short to tell,
  // which `report()` says), else one line saying how much the heap grew and in which scene's
  // visits most of the growth happened.
  std::string memory_growth() const;
  // Samples, verdict and input counts, for the state dump.
  nlohmann::json report() const;

 private:
  void queue_random_input();
  void switch_scene();

  Engine& engine_;
  Options options_;
  Random random_;
  std::vector<std::string> buttons_;
  std::vector<std::string> axes_;
  std::vector<std::string> keys_;
  std::vector<std::string> held_;  // buttons and keys ("key:" prefixed) now down
  std::uint64_t total_frames_ = 0;
  std::uint64_t frames_per_scene_ = 0;
  std::uint64_t scene_started_ = 0;  // frame the current visit began
  bool sample_due_ = true;
  int visit_ = 0;  // scene visits so far
  int cycle_ = 0;  // whole passes through the build order
  std::uint64_t events_ = 0;
  std::vector<Sample> samples_;
};

}  // namespace torvund
