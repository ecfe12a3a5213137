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

// SDL's software blitters have fast paths from and to ARGB8888 only; any other pair of
// formats goes through a generic per-pixel path several times slower.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// The image with its last column and row repeated once beyond its edge, as ARGB8888; null
// when SDL cannot convert it.
SDL_Surface* padded_copy(SDL_Surface* image) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, kTextureFormat, 0);
  if (!rgba) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, rgba->w + 1, rgba->h + 1, 32, kTextureFormat);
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

SdlPainter::SdlPainter(SDL_Renderer* renderer, SDL_Surface* memory, std::filesystem::path font_file)
    : renderer_(renderer), text_(std::make_unique<SdlText>(renderer, std::move(font_file))) {
  SDL_RendererInfo info{};
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software_ && memory && memory->format->format == kTextureFormat && !SDL_MUSTLOCK(memory)) {
    blitter_ = std::make_unique<SoftBlitter>(
        SoftPixels{static_cast<std::uint32_t*>(memory->pixels), memory->w, memory->h, memory->pitch / 4});
  }
}

SdlPainter::~SdlPainter() { forget_textures(); }

void SdlPainter::forget_textures() {
  for (auto& [name, t] : textures_) {
    if (t) SDL_DestroyTexture(t);
  }
  textures_.clear();
  for (auto& [name, i] : images_) {
    if (i.surface) SDL_FreeSurface(i.surface);
  }
  images_.clear();
  for (auto& [id, p] : pictures_) {
    if (p.texture) SDL_DestroyTexture(p.texture);
  }
  pictures_.clear();
  text_->forget();
}

const SoftPixels* SdlPainter::image(const std::string& sprite, SpriteLibrary& sprites) {
  auto it = images_.find(sprite);
  if (it == images_.end()) {
    Image i;
    if (SDL_Surface* pixels = sprites.pixels(sprite)) i.surface = SDL_ConvertSurfaceFormat(pixels, kTextureFormat, 0);
    if (i.surface) {
      i.pixels = {static_cast<std::uint32_t*>(i.surface->pixels), i.surface->w, i.surface->h, i.surface->pitch / 4};
      i.runs = std::make_unique<RowRuns>(RowRuns::of(i.pixels));
      i.pixels.runs = i.runs.get();
    }
    it = images_.emplace(sprite, std::move(i)).first;
  }
  return it->second.surface ? &it->second.pixels : nullptr;
}

void SdlPainter::settle_sdl() {
  if (!sdl_pending_) return;
  flush();
  SDL_RenderFlush(renderer_);
  sdl_pending_ = false;
}

bool SdlPainter::soft_quad(const DrawList& frame, const DrawItem& item, SpriteLibrary& sprites) {
  const SoftPixels* pixels = nullptr;
  SoftPixels picture;
  if (item.picture) {
    const Picture& p = *item.picture;
    picture = {const_cast<std::uint32_t*>(p.texels.data()), p.width, p.height, p.width};
    PictureEntry& e = picture_entry(item.picture);
    if (!e.runs) e.runs = std::make_unique<RowRuns>(RowRuns::of(picture));
    picture.runs = e.runs.get();
    pixels = &picture;
  } else if (item.texture >= 0) {
    const auto i = static_cast<std::size_t>(item.texture);
    if (i >= frame_images_.size()) return true;
    if (!frame_images_resolved_[i]) {
      frame_images_[i] = image(frame.texture_name(item.texture), sprites);
      frame_images_resolved_[i] = true;
    }
    pixels = frame_images_[i];
    if (!pixels) return true;  // a sprite that cannot be drawn draws nothing
  }
  // A turned quad goes to SDL, which then still holds earlier drawing: ask before settling.
  if (!SoftBlitter::draws(item.corners)) return false;
  settle_sdl();
  const SDL_Color c = sdl_color(item.color);
  return blitter_->quad(pixels, item.src, item.corners, {c.r, c.g, c.b, c.a});
}

SDL_Texture* SdlPainter::make_texture(SDL_Surface* pixels) {
  SDL_Surface* copy = software_ ? padded_copy(pixels) : SDL_ConvertSurfaceFormat(pixels, kTextureFormat, 0);
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, copy ? copy : pixels);
  if (copy) SDL_FreeSurface(copy);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  }
  return t;
}

SDL_Texture* SdlPainter::texture(const std::string& sprite, SpriteLibrary& sprites) {
  if (const auto it = textures_.find(sprite); it != textures_.end()) return it->second;
  SDL_Surface* pixels = sprites.pixels(sprite);
  SDL_Texture* t = pixels ? make_texture(pixels) : nullptr;
  textures_.emplace(sprite, t);
  return t;
}

SdlPainter::PictureEntry& SdlPainter::picture_entry(const std::shared_ptr<const Picture>& picture) {
  auto it = pictures_.find(picture->id);
  if (it == pictures_.end()) {
    it = pictures_.emplace(picture->id, PictureEntry{}).first;
    it->second.picture = picture;
  }
  it->second.used = painted_;
  return it->second;
}

SDL_Texture* SdlPainter::texture(const std::shared_ptr<const Picture>& picture) {
  PictureEntry& e = picture_entry(picture);
  if (!e.texture_tried) {
    e.texture_tried = true;
    // SDL only reads the texels; the surface borrows them.
    if (SDL_Surface* view =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture->texels.data()), picture->width,
                                               picture->height, 32, picture->width * 4, kTextureFormat)) {
      e.texture = make_texture(view);
      SDL_FreeSurface(view);
    }
  }
  return e.texture;
}

// What the painter made of pictures that are gone, or that were not drawn for a few seconds.
void SdlPainter::forget_old_pictures() {
  constexpr std::uint64_t kKeepFrames = 180;
  if (painted_ % 60 != 0) return;
  std::erase_if(pictures_, [&](const auto& entry) {
    const PictureEntry& p = entry.second;
    if (!p.picture.expired() && p.used + kKeepFrames >= painted_) return false;
    if (p.texture) SDL_DestroyTexture(p.texture);
    return true;
  });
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
    const Vec2 at = item.corners[i];
    vertices_.push_back({{offset_.x + at.x * scale_, offset_.y + at.y * scale_}, c, uv[k]});
  }
  for (const int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

void SdlPainter::set_output(float scale, SDL_FPoint offset) {
  scale_ = scale > 0.0f ? scale : 1.0f;
  offset_ = offset;
}

void SdlPainter::paint(const DrawList& frame, SpriteLibrary& sprites) {
  if (sprites_ != &sprites) {
    forget_textures();
    sprites_ = &sprites;
  }
  frame_textures_.assign(frame.textures().size(), nullptr);
  frame_resolved_.assign(frame.textures().size(), false);
  frame_images_.assign(frame.textures().size(), nullptr);
  frame_images_resolved_.assign(frame.textures().size(), false);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  batch_texture_ = nullptr;
  sdl_pending_ = false;
  // A camera's clear covers the logical screen only: on a window's output the bars stay black.
  const SDL_FRect screen{offset_.x, offset_.y, static_cast<float>(frame.width) * scale_,
                         static_cast<float>(frame.height) * scale_};
  auto clear = [&](SDL_Color c, bool whole) {
    if (blitter_) {
      settle_sdl();
      blitter_->clear({c.r, c.g, c.b, c.a});
      return;
    }
    flush();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (whole) {
      SDL_RenderClear(renderer_);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(renderer_, &screen);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
  };
  clear({0, 0, 0, 255}, true);
  for (const DrawPass& pass : frame.passes) {
    if (pass.clear == DrawPass::Clear::solid_color) clear(sdl_color(pass.background), false);
    for (const DrawItem& item : pass.items) {
      if (item.kind == DrawItem::Kind::text) {
        flush();
        text_->draw(item, scale_, offset_);
        sdl_pending_ = true;
        continue;
      }
      if (blitter_ && soft_quad(frame, item, sprites)) continue;
      SDL_Texture* tex = nullptr;
      if (item.picture) {
        tex = texture(item.picture);
        if (!tex) continue;
      } else if (item.texture >= 0) {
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
      sdl_pending_ = true;
    }
  }
  flush();
  text_->end_frame();
  ++painted_;
  forget_old_pictures();
}

}  // namespace torvund
