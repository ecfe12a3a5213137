#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/game_registry.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/content/content_library.hpp"
#include "platform/content/object_desc.hpp"
#include "platform/input/input_state.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/ui/text.hpp"

namespace torvund::testing {

// Frames are exactly 1/60 s, as the game runs them.
inline constexpr double kFrame = 1.0 / 60.0;
// A content root with no files behind it, for stages built in code.
inline const std::filesystem::path kNoContent = "/nonexistent";

// A content library's registry with every registered component class.
inline ComponentRegistry full_registry() {
  ComponentRegistry r;
  register_all_components(r);
  return r;
}

struct StageOptions {
  // Read the folder's project.json (build order, layers, gravity), when it has one, before the
  // engine starts.
  bool project = true;
  // Where the settings live; empty: in memory, nothing read or written.
  std::filesystem::path settings_file;
  std::uint64_t seed = 1;
  // Classes of the test's own, added to every registered component class.
  std::function<void(ComponentRegistry&)> more_components;
  // A scene of the build order to load at once; -1: none.
  int scene = -1;
};

// The engine every test runs: a content folder read with every registered component class, a
// settings store of its own and the headless backend's recording audio. Game-wide static state
// starts from its initial values. Nothing has run yet: the first frame is the test's.
class Stage {
 public:
  // Objects built in code, no content files behind them.
  Stage() : Stage(kNoContent) {}
  // On a content folder (the game's: TORVUND_CONTENT_DIR), no scene loaded yet.
  explicit Stage(const std::filesystem::path& content_root, const StageOptions& options = {})
      : settings_(SettingsStore::Options{options.settings_file, 1.0}), seed_(options.seed) {
    static_state().reset_all();
    ComponentRegistry registry = full_registry();
    if (options.more_components) options.more_components(registry);
    content_ = std::make_unique<ContentLibrary>(content_root, std::move(registry));
    std::error_code ec;
    if (options.project && std::filesystem::is_regular_file(content_root / "project.json", ec)) {
      content_->load_project();
    }
    restart();
    if (options.scene >= 0) load(options.scene);
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;
  virtual ~Stage() = default;

  Engine& engine() const { return *engine_; }
  ContentLibrary& content() const { return *content_; }
  SettingsStore& settings() { return settings_; }

  // A fresh engine on the same content and settings (what a new run of the game sees).
  void restart() {
    engine_.reset();
    engine_ = std::make_unique<Engine>(*content_, EngineOptions{seed_});
    engine_->set_settings(&settings_);
  }
  // Loads a scene of the build order now, by name or index.
  void load(std::string_view scene) {
    const int index = content_->scene_index(scene);
    if (index < 0) throw std::runtime_error("no scene " + std::string(scene));
    engine_->scenes().load_now(index);
  }
  void load(int index) { engine_->scenes().load_now(index); }

  // --- running -----------------------------------------------------------------------------
  void frames(int n, double seconds = kFrame) {
    for (int i = 0; i < n; ++i) engine_->run_frame(seconds);
  }
  // Frames until `done` holds (checked after each), at most `limit`: how many ran, or -1.
  template <class Done>
  int frames_until(Done done, int limit = 600, double seconds = kFrame) {
    for (int i = 1; i <= limit; ++i) {
      engine_->run_frame(seconds);
      if (done()) return i;
    }
    return -1;
  }
  // Game time, scaled.
  float now() const { return engine_->time().time(); }

  // --- objects -----------------------------------------------------------------------------
  SceneObject& make(std::string name, SceneObject* parent = nullptr) {
    return engine_->world().create(std::move(name), parent);
  }
  // An active object of that name, or null.
  SceneObject* find(std::string_view name) const { return engine_->find(name); }
  // An active object of that name; throws when there is none.
  SceneObject& object(std::string_view name) const {
    SceneObject* o = find(name);
    if (o == nullptr) throw std::runtime_error("no object named " + std::string(name));
    return *o;
  }
  // Any object of that name, active or not; throws when there is none.
  SceneObject& any_object(std::string_view name) const {
    for (const auto& o : engine_->world().objects()) {
      if (o->name() == name) return *o;
    }
    throw std::runtime_error("no object named " + std::string(name));
  }
  template <class T>
  T& on(std::string_view name) const {
    T* c = object(name).get<T>();
    if (c == nullptr) throw std::runtime_error(std::string(name) + " has no such component");
    return *c;
  }
  const std::string& text_of(std::string_view name) const { return on<Text>(name).text; }
  // Objects of that name still in the scene (removals are done at the end of a frame).
  int count(std::string_view name) const {
    int n = 0;
    for (const auto& o : engine_->world().objects()) n += !o->removed() && o->name() == name;
    return n;
  }
  int layer(const std::string& name) const { return content_->layer_named(name); }

  // --- the game's templates ----------------------------------------------------------------
  TemplateRef prefab(const std::string& name) const { return content_->template_named(name); }
  // A copy of a template, placed as the game places one (with the template's own rotation).
  SceneObject& place(const std::string& name, Vec3 at) {
    const TemplateRef t = prefab(name);
    SceneObject* o = engine_->instantiate(t, at, t.desc()->rotation);
    if (o == nullptr) throw std::runtime_error("no template " + name);
    return *o;
  }

  // --- sound -------------------------------------------------------------------------------
  RecordingAudioDevice& audio() const { return *engine_->service<AudioSystem>().recording(); }
  // How often the sound sources of the object `owner` started `clip`.
  int plays(std::string_view owner, std::string_view clip) const {
    int n = 0;
    for (const auto& e : audio().events_of(owner)) n += e.kind == AudioEvent::Kind::play && e.clip == clip;
    return n;
  }

 private:
  SettingsStore settings_;
  std::uint64_t seed_;
  std::unique_ptr<ContentLibrary> content_;
  std::unique_ptr<Engine> engine_;
};

// --- input, as the devices would give it from the next frame on ---------------------------
inline void hold_button(Engine& e, const std::string& name, bool down = true) {
  e.input().queue({InputEvent::Kind::button, name, down ? 1.0f : 0.0f});
}
inline void hold_key(Engine& e, const std::string& name, bool down = true) {
  e.input().queue({InputEvent::Kind::key, name, down ? 1.0f : 0.0f});
}
inline void set_axis(Engine& e, const std::string& name, float value) {
  e.input().queue({InputEvent::Kind::axis, name, value});
}
// Down and up at once: pressed in the next frame, held in none.
inline void press_button(Engine& e, const std::string& name) {
  hold_button(e, name, true);
  hold_button(e, name, false);
}
inline void press_key(Engine& e, const std::string& name) {
  hold_key(e, name, true);
  hold_key(e, name, false);
}

// A template made in code: an empty object named `name` at `position`.
inline TemplateRef template_of(const std::string& name, Vec3 position = {}) {
  auto desc = std::make_shared<ObjectDesc>();
  desc->name = name;
  desc->position = position;
  return TemplateRef(name, desc);
}

}  // namespace torvund::testing
