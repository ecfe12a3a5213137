#include <cstdio>
#include <memory>

#include "app/runner.hpp"
#include "app/session_io.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/backend/sdl_backend.hpp"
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
  InputDevices& devices;
  Attachment(Engine& e, PresentBackend* b, InputDevices& d) : engine(e), devices(d) { engine.set_backend(b); }
  ~Attachment() {
    engine.set_backend(nullptr);
    devices.stop_sdl();
  }
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;
};

// The window as the player left it, in the settings file: "WindowScale" (the first size in
// multiples of 640x360; 0 or none: the largest that fits the desktop) and "Fullscreen" (1: full
// screen). --fullscreen and --windowed win over the stored choice; F11 stores a new one.
constexpr std::string_view kWindowScaleSetting = "WindowScale";
constexpr std::string_view kFullscreenSetting = "Fullscreen";

}  // namespace

// The windowed loop: events, one engine frame, pacing. Input is recorded and scripts are
// played exactly as in the headless loop, and frames count the same 1/60 s, so a session
// recorded here replays headless.
int run_windowed(Engine& engine, const Options& options, const InputScript* script, InputScript* recording) {
  SettingsStore* settings = engine.settings();
  WindowOptions wo;
  wo.fullscreen = options.fullscreen.value_or(settings != nullptr && settings->get_int(kFullscreenSetting) == 1);
  wo.scale = settings != nullptr ? settings->get_int(kWindowScaleSetting) : 0;
  std::unique_ptr<SdlBackend> backend;
  try {
    backend = std::make_unique<SdlBackend>(wo);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "torvund: %s (without a display, use --headless --frames N)\n", e.what());
    return kExitFailure;
  }
  InputDevices* devices = nullptr;
  try {
    devices = &engine.service<InputDevices>();
  } catch (const ContentError& e) {
    std::fprintf(stderr, "torvund: %s\n", e.what());
    return kExitContent;
  }
  devices->start_sdl();
  // Fingers arrive in window fractions; the controls live on the letterboxed logical screen.
  devices->set_touch_mapper([b = backend.get()](Vec2 window_point) -> std::optional<Vec2> {
    const std::optional<Vec2> p = b->window_to_logical(window_point);
    if (!p) return std::nullopt;
    return Vec2{p->x / static_cast<float>(b->width()), p->y / static_cast<float>(b->height())};
  });
  // No sound card: one warning, and the game plays on silent.
  engine.service<AudioSystem>().open_device();
  // Every event goes to the input devices (keys, pads, touch to named inputs); the backend
  // keeps only quitting, focus and the fullscreen keys.
  backend->set_event_hook([devices](const SDL_Event& e) {
    devices->handle(e);
    return true;
  });
  backend->set_overlay([devices](DrawList& frame) { draw_touch_controls(frame, devices->touch_overlay()); });
  Attachment attached(engine, backend.get(), *devices);

  SessionIo io(script, recording);
  int code = kExitOk;
  bool shot = false;
  double seconds = 1.0 / wo.frames_per_second;
  bool fullscreen = backend->fullscreen();
  for (std::uint64_t f = 1;; ++f) {
    if (!backend->poll_events(engine)) break;
    if (backend->fullscreen() != fullscreen) {
      fullscreen = backend->fullscreen();
      if (settings != nullptr) settings->set_int(kFullscreenSetting, fullscreen ? 1 : 0);
    }
    // A script being played owns the input: live devices would change the replay.
    if (io.playing()) {
      io.before_frame(f, engine);
    } else {
      devices->update(engine.input());
    }
    engine.run_frame(seconds);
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
