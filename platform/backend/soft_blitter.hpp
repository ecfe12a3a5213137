#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/camera.hpp"

namespace torvund {

// 32-bit pixels with alpha in the top byte: ARGB8888, the format of the frame in memory and
// of the images it is drawn from.
struct SoftPixels {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // pixels from one row to the next
};

// Straight into memory, what SDL's software renderer would do for a quad, without its
// per-copy costs: SDL scales and blends through generic per-pixel routines and, for every
// scaled copy that reaches past the screen's edge, a temporary surface of the whole copy.
// Here a quad is one loop over the pixels it covers, each taking the nearest texel. The blend
// is SDL's own (colour and alpha modulation, then source over).
class SoftBlitter {
 public:
  struct Rgba {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
  };

  explicit SoftBlitter(SoftPixels target) : target_(target) {}

  // Fills the whole target, without blending.
  void clear(Rgba c);
  // Texels `src` of `image` (y down) onto the quad whose corners are where src's top-left,
  // top-right, bottom-right and bottom-left land, in target pixels; a null image draws the
  // colour alone. A pixel is covered when its centre is inside the quad. False (nothing drawn)
  // when the quad is not an axis-aligned rectangle: any mirror or quarter turn of the
  // texels is, a rotation by another angle is not.
  bool quad(const SoftPixels* image, const Rect& src, const std::array<Vec2, 4>& corners, Rgba color);

 private:
  SoftPixels target_;
  std::vector<std::int32_t> across_;  // per covered column: the texel offset it adds
  std::vector<std::int32_t> down_;    // per covered row
};

// Copies all of `from` onto the rectangle (x, y, w, h) of `to` (clipped to it), each target
// pixel taking the nearest source pixel, made opaque: the frame onto a window's own surface.
// Rows that repeat a source row are copied whole.
void scale_copy(const SoftPixels& from, const SoftPixels& to, int x, int y, int w, int h);

}  // namespace torvund
