/*
 * Draws text items with SDL_ttf, keeping each rasterised text as a texture so that an unchanged
 * one is rendered once and then copied. draw() looks the text up, rasterises it on a miss through
 * font(), and marks it as used in the current frame. end_frame() must follow each frame's draws,
 * since it advances the counter by which idle textures expire.
 */
#include "platform/backend/sdl_text.hpp"

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/render/draw_list.hpp"

namespace torvund {
namespace {

// Texts not drawn for this many frames give their texture back.
constexpr std::uint64_t kKeepFrames = 120;

// Clamps to 0..1 before scaling, so out-of-range colours cannot wrap round; 0.5 gives 127.5,
// rounded to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround((v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v)) * 255.0f)); }

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, std::filesystem::path font_file)
    : renderer_(renderer), font_file_(std::move(font_file)) {
  ready_ = TTF_Init() == 0;  // counted: every TTF_Init has its TTF_Quit
  if (!ready_) log_warning(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
}

// Fonts must be closed while SDL_ttf is still up, and the textures need the renderer to be alive.
SdlText::~SdlText() {
  forget();
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  if (ready_) TTF_Quit();
}

// Open fonts are kept, so the next draw only has to rasterise again.
void SdlText::forget() {
  for (auto& [key, r] : cache_) SDL_DestroyTexture(r.texture);
  cache_.clear();
}

TTF_Font* SdlText::font(int size) {
  if (!ready_) return nullptr;
  if (const auto it = fonts_.find(size); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(font_file_.c_str(), size);
  if (!f && !warned_) {
    warned_ = true;
    log_warning("text: cannot open font " + font_file_.string() + ": " + TTF_GetError() + "; texts are not drawn");
  }
  // A failed open is stored as null too, so the file is not tried again for that size at each
  // draw.
  fonts_[size] = f;
  return f;
}

void SdlText::draw(const DrawItem& item) {
  const Vec2 tl = item.top_left();
  const Vec2 br = item.bottom_right();
  const int box_w = static_cast<int>(std::lround(br.x - tl.x));
  const int box_h = static_cast<int>(std::lround(br.y - tl.y));
  // A width of 0 makes SDL_ttf break lines only at newlines.
  const int wrap = box_w > 0 ? box_w : 0;
  // Colour is left out of the key: texts are rasterised in white and tinted when copied, so a
  // fading text keeps one texture.
  const std::string key = std::to_string(item.font_size) + ':' + std::to_string(static_cast<int>(item.align)) + ':' +
                          std::to_string(wrap) + ':' + item.text;
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    TTF_Font* f = font(item.font_size);
    if (!f) return;
    TTF_SetFontWrappedAlign(f, item.align == TextAlign::center  ? TTF_WRAPPED_ALIGN_CENTER
                               : item.align == TextAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, item.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    Rendered r;
    if (s) {
      r.texture = SDL_CreateTextureFromSurface(renderer_, s);
      r.width = s->w;
      r.height = s->h;
      SDL_FreeSurface(s);
      if (r.texture) SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    }
    // A text that failed to render is cached as well, and so is not retried until its entry
    // expires.
    it = cache_.emplace(key, r).first;
  }
  Rendered& r = it->second;
  r.used = frame_;
  if (!r.texture) return;
  // A text 120 wide centred in a box of 200 moves right by 40; one wider than its box gets a
  // negative offset and sticks out on both sides.
  int x = static_cast<int>(std::lround(tl.x));
  if (item.align == TextAlign::center)
    x += (box_w - r.width) / 2;
  else if (item.align == TextAlign::right)
    x += box_w - r.width;
  int y = static_cast<int>(std::lround(tl.y));
  if (item.valign == TextVAlign::middle) y += (box_h - r.height) / 2;
  SDL_SetTextureColorMod(r.texture, channel(item.color.r), channel(item.color.g), channel(item.color.b));
  SDL_SetTextureAlphaMod(r.texture, channel(item.color.a));
  const SDL_Rect dst{x, y, r.width, r.height};
  SDL_RenderCopy(renderer_, r.texture, nullptr, &dst);
}

void SdlText::end_frame() {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A text last drawn in frame 10 survives while the counter is at 130 and goes when it reaches
    // 131.
    if (frame_ - it->second.used > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace torvund
