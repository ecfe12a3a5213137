#include "platform/backend/pixel_image.hpp"

#include <memory>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/backend/sdl_painter.hpp"
#include "platform/render/draw_list.hpp"

namespace torvund {

PixelImage::Pixel PixelImage::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

PixelImage rasterise(const DrawList& frame, SpriteLibrary& sprites) {
  PixelImage out;
  if (frame.width <= 0 || frame.height <= 0) return out;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
  if (!surface) return out;
  {
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(SDL_CreateSoftwareRenderer(surface.get()),
                                                                           &SDL_DestroyRenderer);
    if (!renderer) return out;
    SdlPainter painter(renderer.get());
    painter.paint(frame, sprites);
    SDL_RenderPresent(renderer.get());
  }
  out.width = frame.width;
  out.height = frame.height;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  const auto* src = static_cast<const std::uint8_t*>(surface->pixels);
  const auto row = static_cast<std::size_t>(out.width) * 4;
  for (int y = 0; y < out.height; ++y) {
    std::copy_n(src + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch), row,
                out.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  }
  return out;
}

bool save_png(const PixelImage& image, const std::filesystem::path& file, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "nothing to write";
    return false;
  }
  // SDL only reads the pixels; the surface borrows them.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) error = IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace torvund
