#include "platform/backend/sdl_painter.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <SDL2/SDL.h>

#include "platform/backend/sdl_text.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/sprite_library.hpp"

namespace torvund {
namespace {

constexpr float kInset = 0.05f;
constexpr float kBlitNudge = 0.25f;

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

// The image turned round: `mirror` bit 1 left to right, bit 2 top to bottom; null when SDL
// cannot convert it.
SDL_Surface* mirrored_copy(SDL_Surface* image, unsigned mirror) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, rgba->w, rgba->h, 32, SDL_PIXELFORMAT_RGBA32);
  if (out) {
    for (int y = 0; y < rgba->h; ++y) {
      const int from_y = (mirror & 2u) != 0 ? rgba->h - 1 - y : y;
      const auto* src =
          static_cast<const std::uint32_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(from_y) * (rgba->pitch / 4);
      auto* dst = static_cast<std::uint32_t*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * (out->pitch / 4);
      for (int x = 0; x < rgba->w; ++x) dst[x] = src[(mirror & 1u) != 0 ? rgba->w - 1 - x : x];
    }
  }
  SDL_FreeSurface(rgba);
  return out;
}

// Whether a quad is square to the screen.
bool is_square(const DrawItem& item) {
  const auto& k = item.corners;
  return k[0].y == k[1].y && k[3].y == k[2].y && k[0].x == k[3].x && k[1].x == k[2].x;
}

// Which way a quad shows its texture turned round on screen, if it is square to the screen:
// bit 1 mirrored left to right, bit 2 top to bottom; 0 also for a turned quad.
unsigned mirror_of(const DrawItem& item) {
  const auto& k = item.corners;
  if (!is_square(item)) return 0;
  return (k[1].x < k[0].x ? 1u : 0u) | (k[3].y < k[0].y ? 2u : 0u);
}

// The same quad drawn from the mirrored texture (of an image `w` x `h` texels) the right way
// round.
DrawItem unmirrored(const DrawItem& item, unsigned mirror, float w, float h) {
  DrawItem out = item;
  auto& k = out.corners;
  if ((mirror & 1u) != 0) {
    std::swap(k[0], k[1]);
    std::swap(k[3], k[2]);
    out.src.min.x = w - item.src.max.x;
    out.src.max.x = w - item.src.min.x;
  }
  if ((mirror & 2u) != 0) {
    std::swap(k[0], k[3]);
    std::swap(k[1], k[2]);
    out.src.min.y = h - item.src.max.y;
    out.src.max.y = h - item.src.min.y;
  }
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

SDL_Texture* SdlPainter::texture(const std::string& sprite, SpriteLibrary& sprites, unsigned mirror) {
  const std::string key = mirror == 0 ? sprite : sprite + '\x1f' + std::to_string(mirror);
  if (const auto it = textures_.find(key); it != textures_.end()) return it->second;
  SDL_Texture* t = nullptr;
  if (SDL_Surface* pixels = sprites.pixels(sprite)) {
    SDL_Surface* turned = mirror != 0 ? mirrored_copy(pixels, mirror) : nullptr;
    SDL_Surface* image = turned ? turned : pixels;
    SDL_Surface* padded = software_ ? padded_copy(image) : nullptr;
    t = SDL_CreateTextureFromSurface(renderer_, padded ? padded : image);
    if (padded) SDL_FreeSurface(padded);
    if (turned) SDL_FreeSurface(turned);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
  }
  textures_.emplace(key, t);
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
  const auto& q = item.corners;
  const float twice_area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y) +
                           (q[2].x - q[0].x) * (q[3].y - q[0].y) - (q[3].x - q[0].x) * (q[2].y - q[0].y);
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
  float u0 = 0.0f;
  float u1 = 0.0f;
  float v0 = 0.0f;
  float v1 = 0.0f;
  if (software_ && is_square(item) && mirror_of(item) == 0) {
    // SDL's software renderer blits a quad square to the screen as a rectangle of whole
    // texels, reading the texture coordinates against the texture's full (padded) size and
    // cutting the fractions off: a quarter texel in keeps each edge on the texel meant, a
    // piece of one texel row included.
    const float tw = batch_w_ + 1.0f;
    const float th = batch_h_ + 1.0f;
    u0 = (item.src.min.x + kBlitNudge) / tw;
    u1 = (item.src.max.x + kBlitNudge) / tw;
    v0 = (item.src.min.y + kBlitNudge) / th;
    v1 = (item.src.max.y + kBlitNudge) / th;
  } else {
    // Nearest sampling exactly on a frame's edge can pick the neighbouring frame of the sheet
    // (a seam of another tile's colour); a twentieth of a texel inside keeps to the frame.
    const float inset_x = item.src.max.x >= item.src.min.x ? kInset : -kInset;
    const float inset_y = item.src.max.y >= item.src.min.y ? kInset : -kInset;
    u0 = (item.src.min.x + inset_x) / batch_w_;
    u1 = (item.src.max.x - inset_x) / batch_w_;
    v0 = (item.src.min.y + inset_y) / batch_h_;
    v1 = (item.src.max.y - inset_y) / batch_h_;
  }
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
        // SDL's software renderer blits a quad square to the screen, and fills any other
        // triangle by triangle, several times slower: a mirrored one (a floor running toward
        // the viewer, a sprite facing left) is drawn from a mirrored copy the right way round.
        if (const unsigned mirror = software_ ? mirror_of(item) : 0; mirror != 0) {
          SDL_Texture* turned = texture(frame.texture_name(item.texture), sprites, mirror);
          int w = 0;
          int h = 0;
          if (turned && SDL_QueryTexture(turned, nullptr, nullptr, &w, &h) == 0) {
            // Software textures carry a copy of their last column and row beyond the image.
            add_quad(unmirrored(item, mirror, static_cast<float>(w - 1), static_cast<float>(h - 1)), turned);
            continue;
          }
        }
      }
      add_quad(item, tex);
    }
  }
  flush();
  text_->end_frame();
}

}  // namespace torvund
