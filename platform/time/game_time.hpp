#pragma once

#include <cstdint>

namespace torvund {

// The clock of the running game. All game time is scaled by the time scale; a scale of 0
// stops game time, physics steps and timed waits. Headless frames are exactly 1/60 s.
class GameTime {
 public:
  static constexpr double kFixedStep = 0.02;
  // Waits and removals compare against the clock with this slack, so that sums of 1/60 that
  // land a hair under a whole number still count as having arrived.
  static constexpr double kEpsilon = 1e-7;

  // Seconds of game time: the time of the current fixed step while physics steps run,
  // otherwise the time at the start of this frame.
  float time() const { return static_cast<float>(precise_time()); }
  double precise_time() const { return in_physics_ ? fixed_time_ : time_; }
  // Game seconds the current frame advanced (the fixed step during physics steps).
  float delta_time() const { return static_cast<float>(in_physics_ ? kFixedStep : delta_); }
  double precise_delta_time() const { return in_physics_ ? kFixedStep : delta_; }
  float fixed_delta_time() const { return static_cast<float>(kFixedStep); }
  float unscaled_delta_time() const { return static_cast<float>(unscaled_delta_); }
  double unscaled_time() const { return unscaled_time_; }
  float time_since_load() const { return static_cast<float>(time_ - load_time_); }
  std::uint64_t frame_count() const { return frame_; }
  float time_scale() const { return scale_; }
  // Negative or non-finite scales are taken as 0.
  void set_time_scale(float scale);
  bool in_physics() const { return in_physics_; }

  // --- driven by the engine ----------------------------------------------------------------
  // Starts a frame of `real_seconds`; returns how many fixed steps are due.
  int begin_frame(double real_seconds);
  void begin_step();
  void end_steps() { in_physics_ = false; }
  void mark_scene_loaded() { load_time_ = time_; }
  void reset() { *this = GameTime{}; }

 private:
  double time_ = 0.0;
  double delta_ = 0.0;
  double unscaled_time_ = 0.0;
  double unscaled_delta_ = 0.0;
  double fixed_time_ = 0.0;
  double accumulator_ = 0.0;
  double load_time_ = 0.0;
  float scale_ = 1.0f;
  std::uint64_t frame_ = 0;
  bool in_physics_ = false;
};

}  // namespace torvund
