/*
 * Computes where the logical screen sits in an output and how large a window to open, in whole
 * pixels.
 */
#include "platform/backend/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace torvund {

PixelRect letterbox(int out_w, int out_h, int w, int h) {
  if (out_w <= 0 || out_h <= 0 || w <= 0 || h <= 0) return {};
  const int scale = std::min(out_w / w, out_h / h);
  const double fit = std::min(static_cast<double>(out_w) / w, static_cast<double>(out_h) / h);
  int dw = w * scale;
  int dh = h * scale;
  // A 100x100 screen in 210x210 keeps scale 2 (2 >= 2.1 * 0.85) with 5-pixel bars; in 190x190,
  // scale 1 is below 1.615, so it fills 190x190.
  if (scale < 1 || scale < fit * kWholeMultipleShare) {
    dw = std::max(1, std::min(out_w, static_cast<int>(std::lround(w * fit))));
    dh = std::max(1, std::min(out_h, static_cast<int>(std::lround(h * fit))));
  }
  return {(out_w - dw) / 2, (out_h - dh) / 2, dw, dh};
}

int window_scale(int usable_w, int usable_h, int w, int h, int requested) {
  if (w <= 0 || h <= 0) return 1;
  // The floor of 1 also covers a desktop size of 0 x 0.
  const int fits = std::max(1, std::min(usable_w / w, (usable_h - kTitleBarRoom) / h));
  return requested > 0 ? std::min(requested, fits) : fits;
}

}  // namespace torvund
