#pragma once

#include <memory>

#include <SDL2/SDL_pixels.h>

#include "platform/backend/pixel_image.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace torvund {

class DrawList;
class SdlPainter;
class SpriteLibrary;

// The logical screen in memory, painted by SDL's software renderer: what a window shows on a
// machine without a GPU, what screenshots save, what the drawing benchmarks time. Its format
// is one SDL's software blitters write fastest (ARGB8888; RGBA8888 takes SDL's slow generic
// path), and the painter hands it textures of the same format.
class FrameCanvas {
 public:
  static constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

  // Throws std::runtime_error when SDL cannot make the surface or the renderer.
  FrameCanvas(int width, int height);
  ~FrameCanvas();
  FrameCanvas(const FrameCanvas&) = delete;
  FrameCanvas& operator=(const FrameCanvas&) = delete;

  // Paints a frame over whatever the canvas held.
  void paint(const DrawList& frame, SpriteLibrary& sprites);
  int width() const;
  int height() const;
  SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The pixels as RGBA, rows from the top.
  PixelImage image() const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
};

}  // namespace torvund
