#pragma once

namespace torvund {

class Engine;

// What the game asks of the display's pacing: a frame rate and whether to wait for vertical
// sync. An engine service (engine.service<FrameRateRequest>()); a windowed backend reads it
// when it paces a frame, headless runs have fixed 1/60 s frames and ignore it. Until the game
// asks, the backend keeps its own rate.
class FrameRateRequest {
 public:
  explicit FrameRateRequest(Engine&) {}

  // A rate that is not a finite number above 0 withdraws the rate request (the backend's own
  // rate applies again); rates above kMaxFramesPerSecond are taken as that.
  void request(double frames_per_second, bool vertical_sync);
  // 0 while nothing was asked.
  double frames_per_second() const { return frames_per_second_; }
  bool vertical_sync() const { return vertical_sync_; }
  bool requested() const { return frames_per_second_ > 0.0; }

  static constexpr double kMaxFramesPerSecond = 1000.0;

 private:
  double frames_per_second_ = 0.0;
  bool vertical_sync_ = false;
};

}  // namespace torvund
