#include "platform/backend/sdl_backend.hpp"

#include <stdexcept>

#include <SDL2/SDL.h>

#include "platform/backend/letterbox.hpp"
#include "platform/backend/pixel_image.hpp"
#include "platform/backend/sdl_painter.hpp"
#include "platform/core/log.hpp"
#include "platform/input/key_names.hpp"
#include "platform/render/sprite_library.hpp"

namespace torvund {
namespace {

double seconds_now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The desktop's usable area (without taskbars), else its whole mode; 0 x 0 when SDL knows neither.
SDL_Rect usable_desktop() {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) return usable;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return {0, 0, mode.w, mode.h};
  return {0, 0, 0, 0};
}

}  // namespace

SdlBackend::SdlBackend(const WindowOptions& options)
    : Backend(options.width, options.height),
      pacer_(options.frames_per_second),
      frame_seconds_(options.frames_per_second > 0.0 ? 1.0 / options.frames_per_second : 1.0 / 60.0),
      fullscreen_(options.fullscreen) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  const SDL_Rect desktop = usable_desktop();
  const int scale = window_scale(desktop.w, desktop.h, width(), height(), options.scale);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width() * scale,
                             height() * scale, flags);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot open a window: " + why);
  }
  SDL_SetWindowMinimumSize(window_, width() / 2, height() / 2);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot draw in the window: " + why);
  }
  make_target();
  painter_ = std::make_unique<SdlPainter>(renderer_);
  pacer_.restart(seconds_now());
}

SdlBackend::~SdlBackend() {
  painter_.reset();
  if (target_) SDL_DestroyTexture(target_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::make_target() {
  if (target_) SDL_DestroyTexture(target_);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width(), height());
  if (!target_) throw std::runtime_error(std::string("cannot make the frame texture: ") + SDL_GetError());
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
}

void SdlBackend::set_fullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
  else
    log_warning(std::string("fullscreen: ") + SDL_GetError());
}

bool SdlBackend::window_shortcut(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
  const SDL_Keycode k = e.key.keysym.sym;
  const bool alt_enter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0;
  if (k != SDLK_F11 && !alt_enter) return false;
  if (e.type == SDL_KEYDOWN && !e.key.repeat) set_fullscreen(!fullscreen_);
  return true;
}

bool SdlBackend::poll_events(Engine& engine) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (window_shortcut(e)) continue;
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
          // Keys let go while away never send their release.
          focused_ = false;
          engine.input().release_all();
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          focused_ = true;
          pacer_.restart(seconds_now());
        }
        break;
      case SDL_RENDER_DEVICE_RESET:
        painter_->forget_textures();
        make_target();
        break;
      default: break;
    }
    if (hook_ && hook_(e)) continue;
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !e.key.repeat) {
      const std::string_view name = key_name(e.key.keysym.scancode);
      if (!name.empty())
        engine.input().queue({InputEvent::Kind::key, std::string(name), e.type == SDL_KEYDOWN ? 1.0f : 0.0f});
    }
  }
  return open;
}

double SdlBackend::wait_for_next_frame() {
  const double wait = pacer_.wait_seconds(seconds_now());
  if (wait > 0.0) {
    const double until = seconds_now() + wait;
    // Sleep most of the wait; the scheduler's wake-up slack is taken up by a short spin.
    const auto ms = static_cast<Uint32>(wait * 1000.0);
    if (ms > 2) SDL_Delay(ms - 2);
    while (seconds_now() < until) {
    }
  }
  return frame_seconds_;
}

void SdlBackend::show(Engine& engine, const DrawList& frame) {
  SDL_SetRenderTarget(renderer_, target_);
  painter_->paint(frame, engine.service<SpriteLibrary>());
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int ow = 0;
  int oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const PixelRect r = letterbox(ow, oh, width(), height());
  const SDL_Rect dst{r.x, r.y, r.w, r.h};
  SDL_RenderCopy(renderer_, target_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

std::optional<Vec2> SdlBackend::window_to_logical(Vec2 p) const {
  int ww = 0;
  int wh = 0;
  int ow = 0;
  int oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (ww <= 0 || wh <= 0) return std::nullopt;
  // Window coordinates are points; on a high-DPI screen the output has more pixels.
  const Vec2 px{p.x * static_cast<float>(ow) / static_cast<float>(ww),
                p.y * static_cast<float>(oh) / static_cast<float>(wh)};
  const PixelRect r = letterbox(ow, oh, width(), height());
  if (r.w <= 0 || r.h <= 0) return std::nullopt;
  const Vec2 l{(px.x - static_cast<float>(r.x)) * static_cast<float>(width()) / static_cast<float>(r.w),
               (px.y - static_cast<float>(r.y)) * static_cast<float>(height()) / static_cast<float>(r.h)};
  if (l.x < 0.0f || l.y < 0.0f || l.x >= static_cast<float>(width()) || l.y >= static_cast<float>(height()))
    return std::nullopt;
  return l;
}

bool SdlBackend::save_screenshot(const std::filesystem::path& file) {
  PixelImage img;
  img.width = width();
  img.height = height();
  img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
  SDL_SetRenderTarget(renderer_, target_);
  const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
  SDL_SetRenderTarget(renderer_, nullptr);
  std::string error = rc == 0 ? "" : SDL_GetError();
  if (rc == 0 && save_png(img, file, error)) return true;
  log_error("screenshot " + file.string() + ": " + error);
  return false;
}

}  // namespace torvund
