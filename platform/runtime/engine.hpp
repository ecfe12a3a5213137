#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/random.hpp"
#include "platform/input/input_state.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/game_time.hpp"
#include "platform/time/scheduler.hpp"

namespace torvund {

class ContentLibrary;
class SettingsStore;
class Scenes;
class Visibility;

// What a frame's drawing and sound go through: the SDL backend in a window, a recording
// one headless. The engine calls it once a frame, after every component has run.
class PresentBackend {
 public:
  virtual ~PresentBackend() = default;
  virtual void present(Engine& engine) = 0;
  // The content's files changed on disk: drop whatever was made from them (textures).
  virtual void content_changed() {}
};

struct EngineOptions {
  std::uint64_t seed = 1;
};

// The running game: objects, time, physics, sequences, input, scenes. One frame at a time.
class Engine {
 public:
  explicit Engine(ContentLibrary& content, EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Runs one frame that lasted `real_seconds` (1/60 headless).
  void run_frame(double real_seconds = 1.0 / 60.0);

  World& world() { return world_; }
  const World& world() const { return world_; }
  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  PhysicsWorld& physics() { return *physics_; }
  Random& random() { return random_; }
  InputState& input() { return input_; }
  Scenes& scenes() { return *scenes_; }
  ContentLibrary& content() { return content_; }
  ComponentRegistry& registry();
  Visibility& visibility() { return *visibility_; }
  // The settings store; a null store reads 0 and forgets writes (unit tests).
  SettingsStore* settings() { return settings_; }
  void set_settings(SettingsStore* store) { settings_ = store; }
  void set_backend(PresentBackend* backend) { backend_ = backend; }
  // The player's data folder, where what the player changes in the game is kept (their
  // bindings); none (tests, headless runs): such changes last only as long as the engine.
  const std::optional<std::filesystem::path>& user_folder() const { return user_folder_; }
  void set_user_folder(std::filesystem::path folder) { user_folder_ = std::move(folder); }

  // Copies a template into the scene (see World::instantiate). Null for an empty reference.
  SceneObject* instantiate(const TemplateRef& t, Vec3 position, const Quat& rotation = {},
                           SceneObject* parent = nullptr, bool keep_world = true);
  SceneObject* instantiate_under(const TemplateRef& t, SceneObject* parent);
  SceneObject* find(std::string_view name) const { return world_.find(name); }
  void remove(SceneObject* object, float delay = 0.0f) { world_.remove(object, delay); }

  // An engine-wide subsystem (audio, animation library, ...), made on first use as T(Engine&)
  // and kept until the engine goes, after every object. Lets a subsystem join the engine
  // without the engine knowing it.
  template <class T>
  T& service();
  // Forgets a service; the next service<T>() makes it anew.
  template <class T>
  void drop_service() {
    services_.erase(std::type_index(typeid(T)));
  }
  // The content's files changed on disk: every scene, template, sprite, animation and sound
  // read so far is read again when next wanted. Objects built already keep what they have.
  void forget_content_files();

  // Ends the program after this frame (the runner's loop reads it).
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }
  // The first content error met while running (a scene that would not load); the runner
  // stops on it with a non-zero exit.
  const std::optional<std::string>& fatal_error() const { return fatal_error_; }
  void set_fatal_error(std::string message);
  // One line drawn over the top of every frame until cleared (a live reload's content error);
  // empty: none. Not part of the game's state.
  const std::string& notice() const { return notice_; }
  void set_notice(std::string line) { notice_ = std::move(line); }

 private:
  void physics_phase(int steps);
  void update_phase();
  void after_frame_phase();
  void end_of_frame();
  // Calls fn on every started, enabled component of an active object that has moment m, in
  // creation order.
  template <class Fn>
  void visit_started(FrameMoment m, Fn&& fn);

  ContentLibrary& content_;
  GameTime time_;
  Scheduler scheduler_{time_};
  Random random_;
  InputState input_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Scenes> scenes_;
  std::unique_ptr<Visibility> visibility_;
  SettingsStore* settings_ = nullptr;
  PresentBackend* backend_ = nullptr;
  bool quit_requested_ = false;
  std::optional<std::string> fatal_error_;
  std::string notice_;
  std::optional<std::filesystem::path> user_folder_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  // Last member: objects go first, while everything they reach is still there.
  World world_{*this};
};

template <class T>
T& Engine::service() {
  auto& slot = services_[std::type_index(typeid(T))];
  if (!slot) slot = std::make_shared<T>(*this);
  return *static_cast<T*>(slot.get());
}

}  // namespace torvund
