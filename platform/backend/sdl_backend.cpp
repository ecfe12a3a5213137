#include "platform/backend/sdl_backend.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <SDL2/SDL.h>

#include "platform/backend/frame_canvas.hpp"
#include "platform/backend/letterbox.hpp"
#include "platform/backend/pixel_image.hpp"
#include "platform/backend/sdl_input.hpp"
#include "platform/backend/sdl_painter.hpp"
#include "platform/backend/soft_blitter.hpp"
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

// A GPU the renderer could reach. On Linux a GPU driver shows as a DRM render node; without
// one, OpenGL can only mean a CPU rasteriser, and finding that out by making a context costs
// a tenth of a second or more.
bool gpu_device_present() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

// What an OpenGL renderer really draws with, from the driver ("Mesa Intel(R) UHD ...",
// "llvmpipe (LLVM 15.0.6, 256 bits)"); empty for other renderers.
std::string gl_renderer_name(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Drivers that rasterise on the CPU: drawing through them costs more than drawing in memory.
bool cpu_rasteriser(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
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
  try {
    choose_drawing();
  } catch (const std::exception&) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw;
  }
  log_debug("drawing: " + drawing_);
  pacer_.restart(seconds_now());
}

void SdlBackend::choose_drawing() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool asked_software = asked && std::string_view(asked) == "software";
  std::string why;
  if (asked_software) {
    why = "SDL_RENDER_DRIVER=software";
  } else if (!asked && !gpu_device_present()) {
    why = "no GPU device";
  } else if ((renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED))) {
    const std::string gl = gl_renderer_name(renderer_);
    if (!cpu_rasteriser(gl)) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer_, &info);
      drawing_ = std::string("SDL renderer ") + info.name + (gl.empty() ? "" : " on " + gl);
      painter_ = std::make_unique<SdlPainter>(renderer_);
      return;
    }
    why = "the GPU driver is " + gl + ", which draws on the CPU";
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  } else {
    why = std::string("no accelerated renderer: ") + SDL_GetError();
  }
  // The window's own surface: without this hint SDL would put it on an OpenGL texture, which
  // on a CPU rasteriser costs more than all of the drawing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window_))
    throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  canvas_ = std::make_unique<FrameCanvas>(width(), height());
  drawing_ = "in memory, copied to the window's surface (" + why + ")";
}

SdlBackend::~SdlBackend() {
  painter_.reset();
  canvas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::content_changed() { painter_->forget_textures(); }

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
  if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    set_fullscreen(!fullscreen_);
    if (fullscreen_hook_) fullscreen_hook_(fullscreen_);
  }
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
      case SDL_RENDER_TARGETS_RESET:
        if (painter_) painter_->forget_textures();
        break;
      default: break;
    }
    if (hook_ && hook_(e)) continue;
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !e.key.repeat) {
      const std::string_view name = key_name(key_of_scancode(e.key.keysym.scancode));
      if (!name.empty())
        engine.input().queue({InputEvent::Kind::key, std::string(name), e.type == SDL_KEYDOWN ? 1.0f : 0.0f});
    }
  }
  return open;
}

double SdlBackend::wait_for_next_frame() {
  // A plain sleep: the kernel wakes a sleeper within a tenth of a millisecond, and spinning
  // out the last part of the wait would burn a core's tenth for nothing.
  const double wait = pacer_.wait_seconds(seconds_now());
  if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  return frame_seconds_;
}

void SdlBackend::output_size(int& w, int& h) const {
  w = 0;
  h = 0;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  } else if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
    w = s->w;
    h = s->h;
  }
}

void SdlBackend::show(Engine& engine, const DrawList& frame) {
  sprites_ = &engine.service<SpriteLibrary>();
  if (canvas_)
    show_in_memory(frame, *sprites_);
  else
    show_on_renderer(frame, *sprites_);
  if (frames_presented() == 1) log_debug("window: first frame presented");
}

// Straight onto the window at its scale: the GPU scales every quad, no frame-sized copy.
void SdlBackend::show_on_renderer(const DrawList& frame, SpriteLibrary& sprites) {
  int ow = 0;
  int oh = 0;
  output_size(ow, oh);
  const PixelRect r = letterbox(ow, oh, width(), height());
  const float scale = width() > 0 ? static_cast<float>(r.w) / static_cast<float>(width()) : 1.0f;
  painter_->set_output(scale, {static_cast<float>(r.x), static_cast<float>(r.y)});
  painter_->paint(frame, sprites);
  SDL_RenderPresent(renderer_);
}

// Painted in memory, then the one copy that scales it onto the window's surface, the bars
// around it black.
void SdlBackend::show_in_memory(const DrawList& frame, SpriteLibrary& sprites) {
  canvas_->paint(frame, sprites);
  SDL_Surface* out = SDL_GetWindowSurface(window_);
  if (!out) return;
  const PixelRect r = letterbox(out->w, out->h, width(), height());
  const SDL_Rect bars[4] = {{0, 0, out->w, r.y},
                            {0, r.y + r.h, out->w, out->h - r.y - r.h},
                            {0, r.y, r.x, r.h},
                            {r.x + r.w, r.y, out->w - r.x - r.w, r.h}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(out, &bar, SDL_MapRGB(out->format, 0, 0, 0));
  }
  const SDL_PixelFormat* f = out->format;
  const bool plain_32 = f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
                        f->Bmask == 0x000000ffu && !SDL_MUSTLOCK(out);
  SDL_Surface* in = canvas_->surface();
  if (plain_32) {
    scale_copy({static_cast<std::uint32_t*>(in->pixels), in->w, in->h, in->pitch / 4},
               {static_cast<std::uint32_t*>(out->pixels), out->w, out->h, out->pitch / 4}, r.x, r.y, r.w, r.h);
  } else {
    SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_BlitScaled(in, nullptr, out, &dst);
  }
  SDL_UpdateWindowSurface(window_);
}

std::optional<Vec2> SdlBackend::window_to_logical(Vec2 p) const {
  int ww = 0;
  int wh = 0;
  int ow = 0;
  int oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  output_size(ow, oh);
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
  std::string error = "no frame was drawn yet";
  if (canvas_) {
    if (save_png(canvas_->image(), file, error)) return true;
  } else if (sprites_) {
    // The logical screen as the window shows it, drawn again in memory.
    if (save_png(rasterise(last_frame(), *sprites_), file, error)) return true;
  }
  log_error("screenshot " + file.string() + ": " + error);
  return false;
}

}  // namespace torvund
