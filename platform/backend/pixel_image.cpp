/*
 * Reads, renders and saves images held in memory, with a zero width or height standing for no
 * image.
 */
#include "platform/backend/pixel_image.hpp"

#include <stdexcept>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/backend/frame_canvas.hpp"
#include "platform/render/draw_list.hpp"

namespace torvund {

PixelImage::Pixel PixelImage::at(int x, int y) const {
  // Points outside the image read as transparent black rather than indexing past the buffer.
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Widened before multiplying so a large image cannot overflow int. In an image 10 wide, (3, 2)
  // starts at byte (2 * 10 + 3) * 4 = 92.
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

PixelImage rasterise(const DrawList& frame, SpriteLibrary& sprites) {
  if (frame.width <= 0 || frame.height <= 0) return {};
  // A canvas that cannot be made gives an empty image, which save_png() then refuses.
  try {
    FrameCanvas canvas(frame.width, frame.height);
    canvas.paint(frame, sprites);
    // The pixels are copied out, so the result outlives the canvas.
    return canvas.image();
  } catch (const std::runtime_error&) {
    return {};
  }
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
