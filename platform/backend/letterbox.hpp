#pragma once

namespace torvund {

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelRect&) const = default;
};

// Where a logical screen of w x h goes in an output of out_w x out_h pixels: scaled by the
// largest whole multiple that fits and centred, the rest left black; an output smaller than
// the logical screen gets it shrunk to fit, keeping its shape.
PixelRect letterbox(int out_w, int out_h, int w, int h);

}  // namespace torvund
