#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/backend.hpp"
#include "platform/backend/frame_pacer.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace torvund {

class FrameCanvas;
class SdlPainter;
class SpriteLibrary;

struct WindowOptions {
  std::string title = "Torvund";
  bool fullscreen = false;
  int scale = 0;              // the window's first size in multiples of the screen; 0: the largest that fits
  int width = kLogicalWidth;  // the logical screen
  int height = kLogicalHeight;
  double frames_per_second = 60.0;
};

// The window: resizable and high-DPI aware; the logical screen is shown scaled by whole
// multiples, letterboxed. F11 and Alt+Enter toggle fullscreen (desktop resolution). Frames are
// paced to the rate asked without vertical sync. Losing focus releases every held input.
// Closing the window quits.
//
// It takes the cheapest way to the screen by itself. With a GPU, an SDL renderer draws the
// frame straight onto the window at its scale. Without one (no GPU device, or a GPU driver
// that is only a CPU rasteriser such as Mesa's llvmpipe, or SDL_RENDER_DRIVER=software), the
// frame is painted in memory (FrameCanvas) and copied scaled onto the window's own surface,
// with SDL's framebuffer acceleration off so that copy does not go through OpenGL either.
class SdlBackend final : public Backend {
 public:
  // Gets a raw event before the default handling; true when it took the event (the default
  // key mapping then leaves it alone). Window shortcuts never reach it.
  using EventHook = std::function<bool(const SDL_Event&)>;

  // Opens the window; throws std::runtime_error saying what SDL could not do.
  explicit SdlBackend(const WindowOptions& options = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool poll_events(Engine& engine) override;
  // Every frame counts 1/frames_per_second of game time, so a window plays exactly as a
  // headless run and its recordings replay; a machine that falls behind runs slow rather
  // than bursting into physics steps.
  double wait_for_next_frame() override;
  bool save_screenshot(const std::filesystem::path& file) override;

  // Where the input layer plugs in (keys, pads, touch to named inputs). Without a hook, key
  // events go to InputState as keys by their stable names (platform/input/key_names.hpp).
  void set_event_hook(EventHook hook) { hook_ = std::move(hook); }
  void set_fullscreen(bool on);
  void content_changed() override;
  // Told each time the player changes fullscreen with F11 or Alt+Enter.
  void set_fullscreen_hook(std::function<void(bool)> hook) { fullscreen_hook_ = std::move(hook); }
  bool fullscreen() const { return fullscreen_; }
  bool focused() const { return focused_; }
  // How frames reach the screen, in words (also logged once at start).
  const std::string& drawing() const { return drawing_; }
  bool draws_in_memory() const { return canvas_ != nullptr; }
  // A point in window coordinates (as mouse events give them) on the logical screen, y down
  // from its top left; nullopt in the letterbox bars.
  std::optional<Vec2> window_to_logical(Vec2 window_point) const;

 protected:
  void show(Engine& engine, const DrawList& frame) override;

 private:
  bool window_shortcut(const SDL_Event& e);
  void choose_drawing();
  void show_on_renderer(const DrawList& frame, SpriteLibrary& sprites);
  void show_in_memory(const DrawList& frame, SpriteLibrary& sprites);
  void output_size(int& w, int& h) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;     // with a GPU
  std::unique_ptr<SdlPainter> painter_;  // with a GPU
  std::unique_ptr<FrameCanvas> canvas_;  // without one
  SpriteLibrary* sprites_ = nullptr;     // of the last frame shown
  std::string drawing_;
  EventHook hook_;
  FramePacer pacer_;
  double frame_seconds_;
  bool fullscreen_ = false;
  std::function<void(bool)> fullscreen_hook_;
  bool focused_ = true;
};

}  // namespace torvund
