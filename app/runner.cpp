#include "app/runner.hpp"

#include <array>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/frame_trace.hpp"
#include "app/game_registry.hpp"
#include "app/live_reload.hpp"
#include "app/session_io.hpp"
#include "game_state/game_settings.hpp"
#include "platform/backend/headless_backend.hpp"
#include "platform/content/content_library.hpp"
#include "platform/core/log.hpp"
#include "platform/diagnostics/soak_driver.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_script.hpp"
#include "platform/runtime/device_kind.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/runtime/state_dump.hpp"
#include "platform/scene/static_state.hpp"
#include "platform/settings/settings_store.hpp"

namespace torvund {
namespace fs = std::filesystem;
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The running binary. argv[0] is only a path when the game was started by one, not when the
// shell found it on PATH, so the kernel's link comes first.
fs::path executable_file(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.is_absolute()) return exe;
  exe = fs::weakly_canonical(fs::path(argv0), ec);
  return ec ? fs::path() : exe;
}

// --content, then $TORVUND_CONTENT, then the installed folder beside the binary
// (<prefix>/bin/torvund finds <prefix>/share/torvund/content, wherever the prefix is), then the
// source tree the binary was built from, for running it from its build folder.
fs::path content_folder(const Options& o, const char* argv0) {
  if (o.content_dir) return *o.content_dir;
  if (const char* env = std::getenv("TORVUND_CONTENT"); env && *env) return env;
  const fs::path exe = executable_file(argv0);
  fs::path installed = exe.parent_path().parent_path() / "share" / "torvund" / "content";
  std::error_code ec;
  if (!exe.empty() && fs::is_regular_file(installed / "project.json", ec)) return installed;
  return TORVUND_DEFAULT_CONTENT;
}

// A scene given as a name or a build index.
int scene_from(const std::string& s, const ContentLibrary& lib, std::string& error) {
  int index = -1;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
  if (ec == std::errc{} && p == s.data() + s.size()) {
    if (index >= 0 && index < static_cast<int>(lib.project().build_order.size())) return index;
    error = "scene index " + s + " is not in the build order (0.." +
            std::to_string(lib.project().build_order.size() - 1) + ")";
    return -1;
  }
  index = lib.scene_index(s);
  if (index < 0) error = "scene '" + s + "' is not in the build order";
  return index;
}

// A headless run stopped by SIGINT, SIGTERM or SIGHUP ends after its frame like one that ran
// its course, so its recording and dump are still written; a second signal ends it at once.
volatile std::sig_atomic_t stop_signal = 0;

extern "C" void on_stop_signal(int signal_number) {
  if (stop_signal != 0) {
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    return;
  }
  stop_signal = signal_number;
}

class StopSignals {
 public:
  StopSignals() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_[i]);
  }
  ~StopSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, 3> previous_{};
};

bool write_text(const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int run_windowed(Engine& engine, const Options& options, const InputScript* script, InputScript* recording,
                 LiveReload* live);

int run_game(const Options& o, const char* argv0) {
  ComponentRegistry registry;
  register_all_components(registry);
  ContentLibrary content(content_folder(o, argv0), std::move(registry));
  std::unique_ptr<InputScript> script;
  int start_scene = 0;
  try {
    content.load_project();
    if (o.input_file) {
      // A name the game does not have would press nothing, silently; the game's own bindings
      // say which names there are (a player's override file can only rebind them).
      const fs::path bindings_file = content.root() / "input" / "bindings.json";
      std::optional<ScriptNames> names;
      std::error_code ec;
      if (fs::exists(bindings_file, ec)) names = ScriptNames::of(Bindings::read(bindings_file));
      script = std::make_unique<InputScript>(InputScript::load(*o.input_file, names ? &*names : nullptr));
    }
    std::string error;
    const auto scene_arg = o.scene ? o.scene : (script ? script->scene : std::nullopt);
    if (scene_arg) {
      start_scene = scene_from(*scene_arg, content, error);
      if (start_scene < 0) throw ContentError(error);
    }
  } catch (const ContentError& e) {
    std::fprintf(stderr, "torvund: %s\n", e.what());
    return kExitContent;
  }

  const std::uint64_t seed = o.seed ? *o.seed : (script && script->seed ? *script->seed : 1);
  // Headless runs without --settings keep their settings in memory: a test or a bug report
  // must neither read nor change the player's scores.
  SettingsStore::Options so;
  if (o.settings_file)
    so.file = *o.settings_file;
  else if (!o.headless)
    so.file = SettingsStore::default_path();
  SettingsStore settings(so);

  static_state().reset_all();
  Engine engine(content, EngineOptions{seed});
  engine.set_settings(&settings);
  // Like the settings, what a player changes in the game (their bindings) is kept only by a
  // game they play, never by a headless run.
  if (!o.headless) engine.set_user_folder(user_data_folder());
  apply_stored_settings(engine);
  engine.service<Device>().set_kind(o.device);
  try {
    engine.scenes().load_now(start_scene);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "torvund: %s\n", e.what());
    return kExitContent;
  }

  std::unique_ptr<InputScript> recording;
  if (o.record_file) {
    recording = std::make_unique<InputScript>();
    recording->seed = seed;
    recording->scene = engine.scenes().active_name();
  }

  int code = kExitOk;
  std::unique_ptr<SoakDriver> soak;
  if (o.soak_seconds) {
    soak = std::make_unique<SoakDriver>(engine, SoakDriver::Options{seed, static_cast<double>(*o.soak_seconds)});
    if (!soak->scene_problem().empty()) {
      std::fprintf(stderr, "torvund: %s\n", soak->scene_problem().c_str());
      return kExitContent;
    }
  }
  std::unique_ptr<LiveReload> live;
  if (o.watch) live = std::make_unique<LiveReload>(engine);
  const auto started = std::chrono::steady_clock::now();
  const auto seconds_now = [started] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  std::optional<StopSignals> stop_signals;
  if (o.headless) {
    stop_signals.emplace();
    SessionIo io(script.get(), recording.get());
    // Only a screenshot needs the frames drawn; otherwise headless runs draw nothing.
    std::unique_ptr<HeadlessBackend> drawing;
    if (o.screenshot_file) {
      drawing = std::make_unique<HeadlessBackend>();
      engine.set_backend(drawing.get());
    }
    std::unique_ptr<FrameTrace> trace;
    if (o.trace_file) {
      trace = std::make_unique<FrameTrace>(*o.trace_file, o.trace_objects);
      if (!trace->good()) {
        std::fprintf(stderr, "torvund: cannot write %s\n", o.trace_file->c_str());
        return kExitFailure;
      }
    }
    bool shot = false;
    const auto frames = static_cast<std::uint64_t>(*o.frames);
    for (std::uint64_t f = 1; f <= frames && stop_signal == 0; ++f) {
      if (soak) soak->before_frame(f);
      io.before_frame(f, engine);
      engine.run_frame(kFrameSeconds);
      if (soak) soak->after_frame(f);
      if (live) live->step(seconds_now());
      if (trace) trace->write(f, engine);
      if (!io.after_frame(f, engine)) {
        code = kExitReplayDrift;
        break;
      }
      if (drawing && f == static_cast<std::uint64_t>(*o.screenshot_frame)) {
        shot = true;
        if (!drawing->save_screenshot(*o.screenshot_file)) code = kExitFailure;
      }
      if (engine.fatal_error() && !(soak && soak->note_unmade_scene(*engine.fatal_error()))) {
        code = kExitContent;
        break;
      }
      // A soak plays on through the game's own quit, as it plays on through everything else.
      if (engine.quit_requested() && !soak) break;
    }
    engine.set_backend(nullptr);
    if (drawing && !shot && code == kExitOk) {
      std::fprintf(stderr, "torvund: no screenshot: frame %lld was never drawn\n", *o.screenshot_frame);
      code = kExitFailure;
    }
  } else {
    code = run_windowed(engine, o, script.get(), recording.get(), live.get());
  }
  // Stopped by a signal: what the shell expects of a program it stopped, once the files are out.
  if (stop_signal != 0 && code == kExitOk) code = 128 + stop_signal;

  if (soak) {
    const std::string growth = soak->memory_growth();
    std::printf("torvund: soak: %d cycles through the build order, %llu frames a scene, memory %s\n",
                soak->cycles_completed(), static_cast<unsigned long long>(soak->frames_per_scene()),
                soak->report()["memory"].get<std::string>().c_str());
    if (!growth.empty() && code == kExitOk) code = kExitFailure;
  }
  Json dump;
  if (o.dump_file) {
    dump = dump_state(engine);
    if (soak) dump["soak"] = soak->report();
  }
  if (o.dump_file && !write_text(*o.dump_file, dump.dump(1) + "\n")) {
    std::fprintf(stderr, "torvund: cannot write %s\n", o.dump_file->c_str());
    if (code == kExitOk) code = kExitFailure;
  }
  if (recording) {
    try {
      recording->save(*o.record_file);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "torvund: %s\n", e.what());
      if (code == kExitOk) code = kExitFailure;
    }
  }
  settings.flush_and_wait();
  return code;
}

}  // namespace torvund
