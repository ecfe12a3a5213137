#pragma once

namespace torvund {

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelRect&) const = default;
};

// Where a logical screen of w x h goes in an output of out_w x out_h pixels, centred and keeping
// its shape: scaled by the largest whole multiple that fits, so pixels stay even, unless that
// would leave a wide black frame (less than kWholeMultipleShare of the size that fits, as a
// 900x600 window at 1x); then, and in an output smaller than the screen, it fills the fit.
PixelRect letterbox(int out_w, int out_h, int w, int h);
inline constexpr double kWholeMultipleShare = 0.85;

// The window's first size, as a multiple of the logical screen w x h, on a desktop whose usable
// area is usable_w x usable_h (taskbars left out; room is kept for the window's title bar):
// `requested` when the player asked for one (above 0) and it fits, else the largest whole
// multiple that fits, at least 1.
int window_scale(int usable_w, int usable_h, int w, int h, int requested);
inline constexpr int kTitleBarRoom = 48;

}  // namespace torvund
