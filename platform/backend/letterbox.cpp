#include "platform/backend/letterbox.hpp"

#include <algorithm>

namespace torvund {

PixelRect letterbox(int out_w, int out_h, int w, int h) {
  if (out_w <= 0 || out_h <= 0 || w <= 0 || h <= 0) return {};
  const int scale = std::min(out_w / w, out_h / h);
  int dw = w * scale;
  int dh = h * scale;
  if (scale < 1) {
    const double fit = std::min(static_cast<double>(out_w) / w, static_cast<double>(out_h) / h);
    dw = std::max(1, static_cast<int>(w * fit));
    dh = std::max(1, static_cast<int>(h * fit));
  }
  return {(out_w - dw) / 2, (out_h - dh) / 2, dw, dh};
}

}  // namespace torvund
