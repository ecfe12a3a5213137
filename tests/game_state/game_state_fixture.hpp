#pragma once

// Stages for the game-state tests: the real heads-up display scene of the game's content, a
// content folder written by a test (scenes of its own, the game's sounds), and input presses.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/game_registry.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/control_ost.hpp"
#include "game_state/life_system.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/content/content_library.hpp"
#include "platform/content/object_desc.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/engine_fixture.hpp"

namespace torvund::testing::game_state {

inline void press_button(Engine& e, const std::string& name) {
  e.input().queue({InputEvent::Kind::button, name, 1.0f});
  e.input().queue({InputEvent::Kind::button, name, 0.0f});
}
inline void press_key(Engine& e, const std::string& name) {
  e.input().queue({InputEvent::Kind::key, name, 1.0f});
  e.input().queue({InputEvent::Kind::key, name, 0.0f});
}

// A template made in code: an empty object named `name` at `position`.
inline TemplateRef template_of(const std::string& name, Vec3 position = {}) {
  auto desc = std::make_shared<ObjectDesc>();
  desc->name = name;
  desc->position = position;
  return TemplateRef(name, desc);
}

// An engine on a content folder with a settings store of its own (in memory, or on `file`).
// Game-wide static state starts from its initial values.
class GameStage {
 public:
  explicit GameStage(const std::filesystem::path& content_root, std::filesystem::path settings_file = {})
      : settings_(SettingsStore::Options{std::move(settings_file), 1.0}) {
    static_state().reset_all();
    ComponentRegistry registry;
    register_all_components(registry);
    content_ = std::make_unique<ContentLibrary>(content_root, std::move(registry));
    content_->load_project();
    engine_ = std::make_unique<Engine>(*content_, EngineOptions{1});
    engine_->set_settings(&settings_);
  }
  GameStage(const GameStage&) = delete;
  GameStage& operator=(const GameStage&) = delete;

  void load(std::string_view scene) {
    const int index = content_->scene_index(scene);
    if (index < 0) throw std::runtime_error("no scene " + std::string(scene));
    engine_->scenes().load_now(index);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->run_frame(1.0 / 60.0);
  }

  Engine& engine() const { return *engine_; }
  SettingsStore& settings() { return settings_; }
  ContentLibrary& content() { return *content_; }
  RecordingAudioDevice& audio() const { return *engine_->service<AudioSystem>().recording(); }

  // An active object of that name; throws when there is none.
  SceneObject& object(std::string_view name) const {
    SceneObject* o = engine_->find(name);
    if (o == nullptr) throw std::runtime_error("no object named " + std::string(name));
    return *o;
  }
  template <class T>
  T& on(std::string_view name) const {
    T* c = object(name).get<T>();
    if (c == nullptr) throw std::runtime_error(std::string(name) + " has no such component");
    return *c;
  }
  const std::string& text_of(std::string_view name) const { return on<Text>(name).text; }

 private:
  SettingsStore settings_;
  std::unique_ptr<ContentLibrary> content_;
  std::unique_ptr<Engine> engine_;
};

// The game's heads-up display test stage, with its feeder switched off so that only the test
// awards points, souls and damage. Nothing has run yet: the first frame is the test's.
class HudStage : public GameStage {
 public:
  HudStage() : GameStage(TORVUND_CONTENT_DIR) {
    load("hud_test");
    object("Feed").set_active(false);
  }
  ControlGeneralJuego& control() const { return on<ControlGeneralJuego>("Control"); }
  LifeSystem& lives() const { return on<LifeSystem>("Heart_Torvund"); }
  ControlOST& music() const { return on<ControlOST>("ControlMusic"); }
  Bar& spell_bar() const { return on<Bar>("Scrollbar"); }
  void award(int points) {
    control().points = points;
    control().AddPoints();
  }
};

// A content folder written by a test under the temporary directory, with the game's sounds
// and texts; removed with the object.
class TempContent {
 public:
  TempContent() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("torvund_game_state_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    for (const char* dir : {"sounds", "texts"})
      std::filesystem::copy(std::filesystem::path(TORVUND_CONTENT_DIR) / dir, root_ / dir,
                            std::filesystem::copy_options::recursive);
  }
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // Copies folders of the game's own content (templates, sprites, ...) in.
  void copy_game_folders(std::initializer_list<const char*> folders) const {
    for (const char* dir : folders)
      std::filesystem::copy(std::filesystem::path(TORVUND_CONTENT_DIR) / dir, root_ / dir,
                            std::filesystem::copy_options::recursive);
  }
  void write(const std::string& relative, const std::string& text) const {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace torvund::testing::game_state
