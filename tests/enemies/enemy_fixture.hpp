#pragma once

// Stages for the enemy tests: an engine on the game's own content (its enemy, bullet and
// effect templates, sounds and animations) with a settings store in memory, and the level
// pieces, the hero stand-in and the hero's attacks built in code around them.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/game_registry.hpp"
#include "enemies/enemy_movement_1.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/game_settings.hpp"
#include "game_state/life_system.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/content/content_library.hpp"
#include "platform/content/object_desc.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"
#include "platform/settings/settings_store.hpp"

namespace torvund::testing::enemies {

// Counts the physics steps of its object and keeps what a callback reads after each one. Added
// after the component it watches, it sees that component's step done.
class StepWatch : public Component {
 public:
  static constexpr std::string_view kTypeName = "StepWatch";
  std::function<void()> after_step;
  int steps = 0;
  void physics_step() override {
    ++steps;
    if (after_step) after_step();
  }
};

// The ground enemy's log line is counted here instead of filling the test output.
class EnemyStage {
 public:
  explicit EnemyStage(const std::filesystem::path& content_root = TORVUND_CONTENT_DIR)
      : settings_(SettingsStore::Options{{}, 1.0}) {
    previous_sink_ = set_log_sink([this](LogLevel level, std::string_view line) {
      if (line == "Golpeas Algo") {
        ++blocked_lines_;
      } else if (previous_sink_) {
        previous_sink_(level, line);
      } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
      }
    });
    static_state().reset_all();
    ComponentRegistry registry;
    register_all_components(registry);
    content_ = std::make_unique<ContentLibrary>(content_root, std::move(registry));
    content_->load_project();
    engine_ = std::make_unique<Engine>(*content_, EngineOptions{1});
    engine_->set_settings(&settings_);
  }
  ~EnemyStage() { set_log_sink(std::move(previous_sink_)); }
  EnemyStage(const EnemyStage&) = delete;
  EnemyStage& operator=(const EnemyStage&) = delete;

  // "Golpeas Algo" lines written so far.
  int blocked_lines() const { return blocked_lines_; }

  Engine& engine() const { return *engine_; }
  ContentLibrary& content() const { return *content_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->run_frame(1.0 / 60.0);
  }
  // Frames until `done` holds (checked after each); false if it never did within `limit`.
  bool frames_until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      engine_->run_frame(1.0 / 60.0);
      if (done()) return true;
    }
    return false;
  }
  float now() const { return engine_->time().time(); }

  int layer(const std::string& name) const { return content_->layer_named(name); }
  SceneObject& make(std::string name) { return engine_->world().create(std::move(name)); }

  // A static box of the level: no body, tag and layer as given.
  SceneObject& block(std::string name, std::string tag, Vec2 at, Vec2 size, bool trigger = false,
                     const std::string& layer_name = "Ground") {
    SceneObject& o = make(std::move(name));
    o.set_tag(std::move(tag));
    o.set_layer(layer(layer_name));
    o.set_position(Vec3(at));
    o.add<BoxCollider>(size, trigger);
    return o;
  }
  // Ground tagged "Suelo" whose top is at `top`, from x `left` to `right`.
  SceneObject& ground(float left = -20.0f, float right = 20.0f, float top = 0.0f) {
    return block("Floor", "Suelo", {(left + right) * 0.5f, top - 0.5f}, {right - left, 1.0f});
  }
  // An attack of the hero or a hazard, tagged `tag`, over `at`: a trigger volume or a solid box.
  // A moving one has a body (without gravity), for targets that have none themselves.
  SceneObject& touch(const std::string& tag, Vec2 at, bool trigger, Vec2 size = {0.3f, 0.3f}, bool moving = false) {
    SceneObject& o = make(tag + " touch");
    o.set_tag(tag);
    o.set_layer(layer(trigger ? "Trigger" : "Default"));
    o.set_position(Vec3(at));
    if (moving) o.add<Body>().set_gravity_scale(0.0f);
    o.add<BoxCollider>(size, trigger);
    return o;
  }

  // The well-known objects of a stage.
  ControlGeneralJuego& control() {
    if (SceneObject* o = engine_->find("Control")) return *o->get<ControlGeneralJuego>();
    return make("Control").add<ControlGeneralJuego>();
  }
  LifeSystem& lives() {
    if (SceneObject* o = engine_->find("Heart_Torvund")) return *o->get<LifeSystem>();
    return make("Heart_Torvund").add<LifeSystem>();
  }
  // The hero stand-in: "Torvund_player", tagged "Player", a static box on the hero's layer.
  SceneObject& hero(Vec2 at, Vec2 size = {0.6f, 1.2f}, const std::string& name = "Torvund_player") {
    return block(name, "Player", at, size, false, "Player");
  }

  TemplateRef prefab(const std::string& name) const { return content_->template_named(name); }
  // A copy of a template of the game's content, with the template's own rotation.
  SceneObject& spawn(const std::string& name, Vec2 at) {
    const TemplateRef t = prefab(name);
    SceneObject* o = engine_->instantiate(t, Vec3(at), t.desc()->rotation);
    if (o == nullptr) throw std::runtime_error("no template " + name);
    return *o;
  }

  // Objects of that name still in the scene (removals are done at the end of a frame).
  int count(std::string_view name) const {
    int n = 0;
    for (const auto& o : engine_->world().objects()) n += !o->removed() && o->name() == name;
    return n;
  }
  int kills() { return read_setting(*engine_, kKillsSetting); }
  RecordingAudioDevice& audio() const { return *engine_->service<AudioSystem>().recording(); }
  int plays(std::string_view owner, std::string_view clip) const {
    int n = 0;
    for (const auto& e : audio().events_of(owner)) n += e.kind == AudioEvent::Kind::play && e.clip == clip;
    return n;
  }

 private:
  LogSink previous_sink_;
  int blocked_lines_ = 0;
  SettingsStore settings_;
  std::unique_ptr<ContentLibrary> content_;
  std::unique_ptr<Engine> engine_;
};

// A ground enemy of the game's content on the stage's ground, started (it has had its first
// frame and a physics step).
inline EnemyMovement1& started_enemy(EnemyStage& stage, Vec2 at, const std::string& prefab = "GroundEnemy") {
  SceneObject& o = stage.spawn(prefab, at);
  stage.frames(3);
  return *o.get<EnemyMovement1>();
}

// Walking direction of an enemy along x: -1 toward -x, +1 toward +x.
inline float walking(const SceneObject& enemy) { return enemy.right().x > 0.0f ? -1.0f : 1.0f; }

// A copy of the game's content folder under the temporary directory with a build order of
// its own, so a stage the lead has not yet placed in the build order can be loaded.
class ContentCopy {
 public:
  explicit ContentCopy(const std::string& scene) {
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("torvund_enemies_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    const std::filesystem::path from = TORVUND_CONTENT_DIR;
    for (const char* folder : {"templates", "animations", "sprites", "sounds", "scenes"}) {
      std::filesystem::copy(from / folder, root_ / folder, std::filesystem::copy_options::recursive);
    }
    std::ifstream in(from / "project.json");
    Json project = Json::parse(in);
    project["build_order"] = Json::array({scene});
    std::ofstream(root_ / "project.json") << project.dump(2);
  }
  ~ContentCopy() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;
  const std::filesystem::path& root() const { return root_; }
  void write(const std::string& relative, const std::string& text) const {
    std::ofstream(root_ / relative, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace torvund::testing::enemies
