#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/camera.hpp"

namespace torvund {

struct RowRuns;

// 32-bit pixels with alpha in the top byte: ARGB8888, the format of the frame in memory and
// of the images it is drawn from.
struct SoftPixels {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;                  // pixels from one row to the next
  const RowRuns* runs = nullptr;  // an image's, when known: what its rows hold
};

// Where each row of an image has something to draw: runs of texels that are not fully
// transparent, each either wholly opaque or not. A quad then skips the empty parts of its
// rows and copies the opaque ones without looking at their alpha (pixel art is mostly one or
// the other; a tile layer's chunk is empty wherever its cells are).
struct RowRuns {
  struct Run {
    std::int32_t begin;
    std::int32_t end;
    bool opaque;
  };
  std::vector<std::uint32_t> row_first;  // per row, its first run; one more entry at the end
  std::vector<Run> runs;

  static RowRuns of(const SoftPixels& image);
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
  // Whether quad() draws a quad with these corners.
  static bool draws(const std::array<Vec2, 4>& corners);
  // `image` with `color` multiplied in, into `to` (width x height texels, rows one after
  // another): drawn with no colour, it lands exactly as `image` drawn with `color`.
  static void tint(const SoftPixels& image, Rgba color, std::uint32_t* to);

 private:
  void runs_rows(const SoftPixels& image, int x0, int x1, int y0, int y1, std::uint32_t r, std::uint32_t g,
                 std::uint32_t b, std::uint32_t a);

  SoftPixels target_;
  std::vector<std::int32_t> across_;     // per covered column: the texel offset it adds
  std::vector<std::int32_t> down_;       // per covered row
  std::vector<std::int32_t> first_;      // per texel column: the first covered column sampling it
  std::vector<std::int32_t> end_;        // and one past the last
  std::vector<RowRuns::Run> stretches_;  // covered columns of the texel row being drawn
};

// Copies all of `from` onto the rectangle (x, y, w, h) of `to` (clipped to it), each target
// pixel taking the nearest source pixel, made opaque: the frame onto a window's own surface.
// Rows that repeat a source row are copied whole.
void scale_copy(const SoftPixels& from, const SoftPixels& to, int x, int y, int w, int h);

}  // namespace torvund
