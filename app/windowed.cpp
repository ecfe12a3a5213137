#include <cstdio>
#include <memory>

#include <SDL_timer.h>

#include "app/live_reload.hpp"
#include "app/runner.hpp"
#include "app/session_io.hpp"
#include "app/window_choice.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/backend/sdl_audio_device.hpp"
#include "platform/backend/sdl_backend.hpp"
#include "platform/backend/sdl_input.hpp"
#include "platform/backend/touch_overlay.hpp"
#include "platform/content/content_error.hpp"
#include "platform/input/input_devices.hpp"
#include "platform/input/input_script.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/state_dump.hpp"
#include "platform/settings/settings_store.hpp"

namespace torvund {
namespace {

// Keeps the engine from presenting through a backend that is gone, and closes the pads
// while SDL still runs.
struct Attachment {
  Engine& engine;
  SdlInput& devices;
  Attachment(Engine& e, PresentBackend* b, SdlInput& d) : engine(e), devices(d) { engine.set_backend(b); }
  ~Attachment() {
    engine.set_backend(nullptr);
    devices.stop();
  }
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;
};

}  // namespace

// The windowed loop: events, one engine frame, pacing. Input is recorded and scripts are
// played exactly as in the headless loop, and frames count the same 1/60 s, so a session
// recorded here replays headless.
int run_windowed(Engine& engine, const Options& options, const InputScript* script, InputScript* recording,
                 LiveReload* live) {
  WindowOptions wo;
  const WindowChoice window = window_choice(options.fullscreen, engine);
  wo.fullscreen = window.fullscreen;
  wo.scale = window.scale;
  std::unique_ptr<SdlBackend> backend;
  try {
    backend = std::make_unique<SdlBackend>(wo);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "torvund: %s (without a display, use --headless --frames N)\n", e.what());
    return kExitFailure;
  }
  backend->set_fullscreen_hook([&engine](bool on) { remember_fullscreen(engine, on); });
  InputDevices* devices = nullptr;
  try {
    devices = &engine.service<InputDevices>();
  } catch (const ContentError& e) {
    std::fprintf(stderr, "torvund: %s\n", e.what());
    return kExitContent;
  }
  SdlInput sdl_input(*devices);
  sdl_input.start();
  // Fingers arrive in window fractions; the controls live on the letterboxed logical screen.
  sdl_input.set_touch_mapper([b = backend.get()](Vec2 window_point) -> std::optional<Vec2> {
    const std::optional<Vec2> p = b->window_to_logical(window_point);
    if (!p) return std::nullopt;
    return Vec2{p->x / static_cast<float>(b->width()), p->y / static_cast<float>(b->height())};
  });
  // Every event goes to the input devices (keys, pads, touch to named inputs); the backend
  // keeps only quitting, focus and the fullscreen keys.
  backend->set_event_hook([&sdl_input](const SDL_Event& e) {
    sdl_input.handle(e);
    return true;
  });
  backend->set_overlay([devices](DrawList& frame) { draw_touch_controls(frame, devices->touch_overlay()); });
  Attachment attached(engine, backend.get(), sdl_input);

  SessionIo io(script, recording);
  int code = kExitOk;
  bool shot = false;
  double seconds = 1.0 / wo.frames_per_second;
  for (std::uint64_t f = 1;; ++f) {
    if (!backend->poll_events(engine)) break;
    // A script being played owns the input: live devices would change the replay.
    if (io.playing()) {
      io.before_frame(f, engine);
    } else {
      devices->update(engine.input());
    }
    engine.run_frame(seconds);
    if (!io.playing()) devices->after_frame(engine.input());
    if (live) live->step(static_cast<double>(SDL_GetTicks64()) / 1000.0);
    // The sound card opens once the first frame is on the screen, so the window shows at once;
    // what the first frame started plays from its start. No card: one warning, silent play.
    if (f == 1) open_sound_card(engine.service<AudioSystem>());
    if (!io.after_frame(f, engine)) {
      code = kExitReplayDrift;
      break;
    }
    if (options.screenshot_file && options.screenshot_frame &&
        f == static_cast<std::uint64_t>(*options.screenshot_frame)) {
      shot = true;
      if (!backend->save_screenshot(*options.screenshot_file)) code = kExitFailure;
    }
    if (engine.fatal_error()) {
      code = kExitContent;
      break;
    }
    if (engine.quit_requested()) break;
    if (options.frames && f >= static_cast<std::uint64_t>(*options.frames)) break;
    seconds = backend->wait_for_next_frame();
  }
  if (options.screenshot_file && !shot && code == kExitOk) {
    std::fprintf(stderr, "torvund: no screenshot: frame %lld was never drawn\n", *options.screenshot_frame);
    code = kExitFailure;
  }
  return code;
}

}  // namespace torvund
