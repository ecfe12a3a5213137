#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_ttf.h>

namespace torvund {

struct DrawItem;

// Text for the SDL painter: one font file at any pixel size, each distinct text rasterised
// once (white, tinted when drawn) and dropped after it has not been drawn for a while.
class SdlText {
 public:
  SdlText(SDL_Renderer* renderer, std::filesystem::path font_file);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // The text's box is in logical pixels; `scale` and `offset` place them on the output.
  void draw(const DrawItem& item, float scale = 1.0f, SDL_FPoint offset = {0.0f, 0.0f});
  void end_frame();
  void forget();

 private:
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t used = 0;
  };
  TTF_Font* font(int size);

  SDL_Renderer* renderer_;
  std::filesystem::path font_file_;
  bool ready_ = false;
  bool warned_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, Rendered> cache_;
  std::uint64_t frame_ = 0;
};

}  // namespace torvund
