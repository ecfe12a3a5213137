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
// every playable scene of the build order, over and over, so that a scene added to the build
// order is soaked without anyone listing it. Playable: its file is there (a name the build
// order reserves before its scene is made is skipped, and a name listed twice is one scene). It watches the heap: a
// sample after each scene has loaded and run one frame, compared scene by scene between the first cycle after warm-up
// and the last. The first cycle through the build order is warm-up (caches, services, first loads).
//
// Per frame: before_frame() queues this frame's input, after_frame() switches scenes when a
// scene's time is up. Time is counted in frames (60 a second), so a paused game still moves on.
class SoakDriver {
 public:
  struct Options {
    std::uint64_t seed = 1;
    double total_seconds = 3600.0;
    // Heap growth tolerated between a scene's samples: the larger of the two.
    std::uint64_t slack_bytes = std::uint64_t{1024} * 1024;
    double slack_fraction = 0.05;
  };

  SoakDriver(Engine& engine, Options options);

  // Frames in all, and per scene visit: a sixth of the run over the walk, 2 to 60 s,
  // so that even a short run makes the cycles the memory check needs.
  std::uint64_t total_frames() const { return total_frames_; }
  // The build indices the walk visits, in order.
  const std::vector<int>& walk() const { return walk_; }
  std::uint64_t frames_per_scene() const { return frames_per_scene_; }

  void before_frame(std::uint64_t frame);
  void after_frame(std::uint64_t frame);

  // The first content error met reading the walk's scenes up front (all of them, so that a
  // broken one is found however the run goes); empty when every one reads.
  const std::string& scene_problem() const { return scene_problem_; }
  // Whether `error` (the engine's fatal error) is the game going to a scene the build order
  // names before its file exists. The soak notes it and plays on: the failed load left the
  // game where it was. Every other scene was read up front, so no other error can hide.
  bool note_unmade_scene(const std::string& error);

  struct Sample {
    int cycle = 0;
    int scene = 0;  // the build index the walk was visiting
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
  int visiting() const;  // the build index of the current visit
  void queue_random_input();
  void switch_scene();

  Engine& engine_;
  Options options_;
  Random random_;
  std::vector<std::string> buttons_;
  std::vector<std::string> axes_;
  std::vector<std::string> keys_;
  std::vector<std::string> held_;  // buttons and keys ("key:" prefixed) now down
  std::vector<int> walk_;
  std::size_t start_ = 0;            // where in the walk the start scene is
  std::vector<std::string> unmade_;  // scenes of the build order without a file
  std::vector<std::string> unmade_reached_;
  std::string scene_problem_;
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
