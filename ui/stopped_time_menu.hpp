#pragma once

// What the pause and game-over menus share: they run while the time scale is 0, so they
// count frames themselves for their input delay, and they move a two-entry selection with
// the stick or the arrow keys.

#include <cstdint>

#include "platform/input/input_state.hpp"

namespace torvund::screens {

// A per-frame counter: `timer()` grows by 0.01 a frame whatever the frame time, and an input
// is accepted once `timer()` has reached `ready_at()`. Kept in whole frames, so that a hold
// of 0.5 is exactly 50 frames; a float sum of 0.01 drifts and would make it 51.
class FrameClock {
 public:
  static constexpr float kPerFrame = 0.01f;

  void tick() { ++frames_; }
  bool ready() const { return frames_ >= ready_frame_; }
  // No input before `interval` more timer units have passed.
  void hold(float interval) { ready_frame_ = frames_ + frames_in(interval); }
  float timer() const { return static_cast<float>(frames_) * kPerFrame; }
  float ready_at() const { return static_cast<float>(ready_frame_) * kPerFrame; }

 private:
  static std::int64_t frames_in(float interval);

  std::int64_t frames_ = 0;
  std::int64_t ready_frame_ = 0;
};

// The selection move of this frame, if the clock allows one: -1 (up) for the stick
// "XboxLeftStickVertical" above 0.01 or the Up arrow key pressed, +1 (down) for the stick
// below -0.01 or the Down arrow key pressed; 0 for none. The four are looked at in the order
// stick up, stick down, Down key, Up key, and the first one taken holds the clock for
// `interval`, so one frame moves at most once.
int selection_move(const InputState& input, FrameClock& clock, float interval);

// The Space key or the button "XboxMenu" pressed this frame.
bool confirm_pressed(const InputState& input);

}  // namespace torvund::screens
