#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_render.h>

namespace torvund {

class DrawList;
class SdlText;
class SpriteLibrary;
struct DrawItem;

// Paints a DrawList with an SDL renderer onto its current target (a window's logical-size
// texture, or a surface offscreen). Quads are batched: consecutive quads of one texture go
// out as one SDL_RenderGeometry call. Textures are made from the sprite library on first use
// and kept; texts are rasterised with SDL_ttf and kept while they are drawn.
class SdlPainter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer, std::filesystem::path font_file = default_font_file());
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void paint(const DrawList& frame, SpriteLibrary& sprites);
  // Drops every texture (the renderer lost them, or the sprites changed).
  void forget_textures();

  // Debian's DejaVu Sans (fonts-dejavu-core), unless $TORVUND_FONT names another file.
  static std::filesystem::path default_font_file();

 private:
  // The sprite's texture; `mirror` 1, 2 or 3 a copy turned round left to right, top to bottom
  // or both (software renderers only).
  SDL_Texture* texture(const std::string& sprite, SpriteLibrary& sprites, unsigned mirror = 0);
  void add_quad(const DrawItem& item, SDL_Texture* texture);
  void flush();

  SDL_Renderer* renderer_;
  std::unique_ptr<SdlText> text_;
  const SpriteLibrary* sprites_ = nullptr;
  std::unordered_map<std::string, SDL_Texture*> textures_;  // null: the sprite cannot be drawn
  std::vector<SDL_Texture*> frame_textures_;                // by the frame's texture index
  std::vector<bool> frame_resolved_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batch_texture_ = nullptr;
  float batch_w_ = 1.0f;
  float batch_h_ = 1.0f;
  // SDL's software renderer samples a triangle's texture over (size - 1) texels, which drops
  // the last column and row of every image; there textures get a copy of their last column
  // and row beyond the edge and are addressed by their own size.
  bool software_ = false;
};

}  // namespace torvund
