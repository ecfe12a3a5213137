#include "platform/backend/sprite_pixels.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/render/sprite_library.hpp"

namespace torvund {

SpritePixels::~SpritePixels() { clear(); }

void SpritePixels::clear() {
  for (auto& [name, surface] : surfaces_) {
    if (surface) SDL_FreeSurface(surface);
  }
  surfaces_.clear();
}

SDL_Surface* SpritePixels::get(SpriteLibrary& sprites, std::string_view name) {
  if (library_ != &sprites) {
    clear();
    library_ = &sprites;
  }
  const std::string key(name);
  if (const auto it = surfaces_.find(key); it != surfaces_.end()) return it->second;
  SDL_Surface*& out = surfaces_[key];
  const auto file = sprites.image_file(name);
  const SpriteSheet* sheet = file ? sprites.sheet(name) : nullptr;
  if (!sheet) return out;
  SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb");
  if (!rw) {
    sprites.refuse(name, std::string("cannot open: ") + SDL_GetError());
    return out;
  }
  SDL_Surface* decoded = nullptr;
  const std::string printed = capture_library_output([&] { decoded = IMG_LoadPNG_RW(rw); });
  SDL_RWclose(rw);
  if (!decoded) {
    sprites.refuse(
        name, file->string() + ": cannot decode: " + IMG_GetError() + (printed.empty() ? "" : " (" + printed + ")"));
    return out;
  }
  // A picture that decodes may still have made the decoder talk ("iCCP: known incorrect sRGB
  // profile"): worth a look when asked for, not a line on every run.
  if (!printed.empty()) log_debug("sprite '" + shown_name(key) + "': " + file->string() + ": " + printed);
  // The header was what the size checks saw; an image that decodes to another size lied.
  if (decoded->w != sheet->width || decoded->h != sheet->height) {
    SDL_FreeSurface(decoded);
    sprites.refuse(name, "decoded size differs from its header");
    return out;
  }
  out = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!out) sprites.refuse(name, std::string("cannot convert: ") + SDL_GetError());
  return out;
}

}  // namespace torvund
