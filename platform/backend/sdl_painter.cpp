#include "platform/backend/sdl_painter.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>

#include "platform/backend/sdl_text.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/sprite_library.hpp"

namespace torvund {
namespace {

constexpr float kInset = 0.05f;

// The image with its last column and row repeated once beyond its edge, as RGBA; null when
// SDL cannot convert it.
SDL_Surface* padded_copy(SDL_Surface* image) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, rgba->w + 1, rgba->h + 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (out) {
    const auto row_bytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y <= rgba->h; ++y) {
      const int from = y < rgba->h ? y : rgba->h - 1;
      const auto* src =
          static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(from) * rgba->pitch;
      auto* dst = static_cast<std::uint8_t*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
      std::memcpy(dst, src, row_bytes);
      std::memcpy(dst + row_bytes, src + row_bytes - 4, 4);
    }
  }
  SDL_FreeSurface(rgba);
  return out;
}

Uint8 channel(float v) { return static_cast<Uint8>(std::lround((v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v)) * 255.0f)); }

SDL_Color sdl_color(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

}  // namespace

std::filesystem::path SdlPainter::default_font_file() {
  if (const char* env = std::getenv("TORVUND_FONT"); env && *env) return env;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::filesystem::path font_file)
    : renderer_(renderer), text_(std::make_unique<SdlText>(renderer, std::move(font_file))) {
  SDL_RendererInfo info{};
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlPainter::~SdlPainter() { forget_textures(); }

void SdlPainter::forget_textures() {
  for (auto& [name, t] : textures_) {
    if (t) SDL_DestroyTexture(t);
  }
  textures_.clear();
  text_->forget();
}

SDL_Texture* SdlPainter::texture(const std::string& sprite, SpriteLibrary& sprites) {
  if (const auto it = textures_.find(sprite); it != textures_.end()) return it->second;
  SDL_Texture* t = nullptr;
  if (SDL_Surface* pixels = sprites.pixels(sprite)) {
    SDL_Surface* padded = software_ ? padded_copy(pixels) : nullptr;
    t = SDL_CreateTextureFromSurface(renderer_, padded ? padded : pixels);
    if (padded) SDL_FreeSurface(padded);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
  }
  textures_.emplace(sprite, t);
  return t;
}

void SdlPainter::flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, batch_texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

void SdlPainter::add_quad(const DrawItem& item, SDL_Texture* tex) {
  // A quad of no area draws nothing, and SDL's software renderer gives up on the whole batch
  // at the first such triangle, so it is left out.
  const auto& k = item.corners;
  const float twice_area = (k[1].x - k[0].x) * (k[2].y - k[0].y) - (k[2].x - k[0].x) * (k[1].y - k[0].y) +
                           (k[2].x - k[0].x) * (k[3].y - k[0].y) - (k[3].x - k[0].x) * (k[2].y - k[0].y);
  if (twice_area == 0.0f) return;
  if (tex != batch_texture_) {
    flush();
    batch_texture_ = tex;
    int w = 1;
    int h = 1;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    if (tex && software_) {  // the padded copy: one column and row more than the image
      w -= 1;
      h -= 1;
    }
    batch_w_ = static_cast<float>(w > 0 ? w : 1);
    batch_h_ = static_cast<float>(h > 0 ? h : 1);
  }
  const SDL_Color c = sdl_color(item.color);
  // Nearest sampling exactly on a frame's edge can pick the neighbouring frame of the sheet
  // (a seam of another tile's colour); a twentieth of a texel inside keeps to the frame.
  const float inset_x = item.src.max.x >= item.src.min.x ? kInset : -kInset;
  const float inset_y = item.src.max.y >= item.src.min.y ? kInset : -kInset;
  const float u0 = (item.src.min.x + inset_x) / batch_w_;
  const float u1 = (item.src.max.x - inset_x) / batch_w_;
  const float v0 = (item.src.min.y + inset_y) / batch_h_;
  const float v1 = (item.src.max.y - inset_y) / batch_h_;
  const int base = static_cast<int>(vertices_.size());
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int k = 0; k < 4; ++k) {
    const auto i = static_cast<std::size_t>(k);
    vertices_.push_back({{item.corners[i].x, item.corners[i].y}, c, uv[k]});
  }
  for (const int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

void SdlPainter::paint(const DrawList& frame, SpriteLibrary& sprites) {
  if (sprites_ != &sprites) {
    forget_textures();
    sprites_ = &sprites;
  }
  frame_textures_.assign(frame.textures().size(), nullptr);
  frame_resolved_.assign(frame.textures().size(), false);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  batch_texture_ = nullptr;
  for (const DrawPass& pass : frame.passes) {
    if (pass.clear == DrawPass::Clear::solid_color) {
      flush();
      const SDL_Color bg = sdl_color(pass.background);
      SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
      SDL_RenderClear(renderer_);
    }
    for (const DrawItem& item : pass.items) {
      if (item.kind == DrawItem::Kind::text) {
        flush();
        text_->draw(item);
        continue;
      }
      SDL_Texture* tex = nullptr;
      if (item.texture >= 0) {
        const auto i = static_cast<std::size_t>(item.texture);
        if (i >= frame_textures_.size()) continue;
        if (!frame_resolved_[i]) {
          frame_textures_[i] = texture(frame.texture_name(item.texture), sprites);
          frame_resolved_[i] = true;
        }
        tex = frame_textures_[i];
        if (!tex) continue;
      }
      add_quad(item, tex);
    }
  }
  flush();
  text_->end_frame();
}

}  // namespace torvund
