/*
 * Paints draw lists into a surface in memory through SDL's software renderer and copies the result
 * out as packed RGBA.
 */
#include "platform/backend/frame_canvas.hpp"

#include <stdexcept>
#include <string>

#include <SDL2/SDL.h>

#include "platform/backend/sdl_painter.hpp"

namespace torvund {

FrameCanvas::FrameCanvas(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
  if (!surface_) throw std::runtime_error(std::string("cannot make the frame in memory: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // The destructor does not run when a constructor throws, so the surface is freed here, after
  // copying the error text that later SDL calls may replace.
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_FreeSurface(surface_);
    throw std::runtime_error("cannot draw in memory: " + why);
  }
  painter_ = std::make_unique<SdlPainter>(renderer_, surface_);
}

FrameCanvas::~FrameCanvas() {
  // Torn down in reverse order of making: the painter uses the renderer, and the renderer draws
  // into the surface.
  painter_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

int FrameCanvas::width() const { return surface_->w; }
int FrameCanvas::height() const { return surface_->h; }

void FrameCanvas::paint(const DrawList& frame, SpriteLibrary& sprites) {
  painter_->paint(frame, sprites);
  // Flushes drawing SDL may still have queued, so the surface holds the whole frame before image()
  // or a window copy reads it.
  SDL_RenderPresent(renderer_);
}

PixelImage FrameCanvas::image() const {
  PixelImage out;
  out.width = surface_->w;
  out.height = surface_->h;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  // Source rows step by the surface's pitch, which may include padding; output rows are packed at
  // width * 4 bytes.
  SDL_ConvertPixels(out.width, out.height, surface_->format->format, surface_->pixels, surface_->pitch,
                    SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4);
  return out;
}

}  // namespace torvund
