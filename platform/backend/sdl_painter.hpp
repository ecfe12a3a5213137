#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_render.h>

#include "platform/backend/soft_blitter.hpp"
#include "platform/backend/sprite_pixels.hpp"

namespace torvund {

class DrawList;
class SdlText;
struct Picture;
class SpriteLibrary;
struct DrawItem;

// Paints a DrawList with an SDL renderer onto its current target (a window, or a surface
// offscreen). Quads are batched: consecutive quads of one texture go out as one
// SDL_RenderGeometry call. Textures are made from the sprite library on first use and kept;
// texts are rasterised with SDL_ttf and kept while they are drawn.
//
// Given the surface a software renderer draws into (`memory`, ARGB8888), upright quads are
// drawn straight into its pixels (SoftBlitter) and only texts and turned quads go through
// SDL, in the same order.
class SdlPainter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer, SDL_Surface* memory = nullptr,
                      std::filesystem::path font_file = default_font_file());
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void paint(const DrawList& frame, SpriteLibrary& sprites);
  // Where the logical screen goes on the renderer's output (a window drawn at its own size):
  // scaled by `scale`, its top left at `offset`. The rest of the output is cleared black.
  // Default: 1 at the origin.
  void set_output(float scale, SDL_FPoint offset);
  // Drops every texture (the renderer lost them, or the sprites changed).
  void forget_textures();

  // Debian's DejaVu Sans (fonts-dejavu-core), unless $TORVUND_FONT names another file.
  static std::filesystem::path default_font_file();

 private:
  // What the painter made of a picture: made when first needed, let go when the picture is
  // gone or was not drawn for a few seconds.
  struct PictureEntry {
    std::weak_ptr<const Picture> picture;
    std::uint64_t used = 0;          // painted_ when last drawn
    SDL_Texture* texture = nullptr;  // through SDL
    bool texture_tried = false;
    std::unique_ptr<RowRuns> runs;  // in memory
  };
  // A sprite's pixels for drawing in memory.
  struct Image {
    SDL_Surface* surface = nullptr;  // ARGB8888 copy of the sprite's pixels; null: cannot be drawn
    SoftPixels pixels;
    std::unique_ptr<RowRuns> runs;
  };

  SDL_Texture* make_texture(SDL_Surface* pixels);
  // The sprite's texture; `mirror` 1, 2 or 3 a copy turned round left to right, top to bottom
  // or both (software renderers only).
  SDL_Texture* texture(const std::string& sprite, SpriteLibrary& sprites, unsigned mirror = 0);
  PictureEntry& picture_entry(const std::shared_ptr<const Picture>& picture);
  SDL_Texture* texture(const std::shared_ptr<const Picture>& picture);
  void forget_old_pictures();
  const SoftPixels* image(const std::string& sprite, SpriteLibrary& sprites);
  void add_quad(const DrawItem& item, SDL_Texture* texture);
  void flush();
  // Before drawing into memory: what SDL was asked to draw lands first.
  void settle_sdl();
  // The frame's quad straight into memory; false when it must go through SDL.
  bool soft_quad(const DrawList& frame, const DrawItem& item, SpriteLibrary& sprites);

  SDL_Renderer* renderer_;
  std::unique_ptr<SdlText> text_;
  const SpriteLibrary* sprites_ = nullptr;
  SpritePixels pixels_;
  std::unordered_map<std::string, SDL_Texture*> textures_;    // null: the sprite cannot be drawn
  std::unordered_map<std::uint64_t, PictureEntry> pictures_;  // by picture id
  std::uint64_t painted_ = 0;                                 // frames painted
  std::vector<SDL_Texture*> frame_textures_;                  // by the frame's texture index
  std::vector<bool> frame_resolved_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batch_texture_ = nullptr;
  float scale_ = 1.0f;
  SDL_FPoint offset_{0.0f, 0.0f};
  float batch_w_ = 1.0f;
  float batch_h_ = 1.0f;
  // SDL's software renderer samples a triangle's texture over (size - 1) texels, which drops
  // the last column and row of every image; there textures get a copy of their last column
  // and row beyond the edge and are addressed by their own size.
  bool software_ = false;

  std::unique_ptr<SoftBlitter> blitter_;  // given the surface SDL draws into
  bool sdl_pending_ = false;              // SDL holds drawing it has not done yet
  // A sprite's pixels with a colour multiplied in, drawn with no colour: a layer tinted the
  // same way frame after frame (a night sky) is then copied rather than multiplied pixel by
  // pixel. Made once a sprite is asked for in the same colour two frames running, so a fade
  // that changes its colour every frame makes none; let go when not drawn for a few seconds.
  struct TintKey {
    const SoftPixels* image;
    std::uint32_t color;
    bool operator==(const TintKey&) const = default;
  };
  struct TintHash {
    std::size_t operator()(const TintKey& k) const {
      return std::hash<const void*>{}(k.image) ^ (std::size_t{k.color} * 0x9e3779b97f4a7c15ull);
    }
  };
  struct Tinted {
    std::vector<std::uint32_t> texels;
    SoftPixels pixels;
    std::unique_ptr<RowRuns> runs;
    std::uint64_t used = 0;  // painted_ when last drawn
  };
  const SoftPixels* tinted(const SoftPixels* image, SDL_Color color);
  void forget_old_tints();

  std::unordered_map<std::string, Image> images_;  // by sprite name
  std::unordered_map<TintKey, Tinted, TintHash> tinted_;
  std::unordered_map<TintKey, std::uint64_t, TintHash> tint_asked_;  // painted_ when last asked, not yet made
  std::size_t tinted_texels_ = 0;
  std::vector<const SoftPixels*> frame_images_;  // by the frame's texture index
  std::vector<bool> frame_images_resolved_;
};

}  // namespace torvund
