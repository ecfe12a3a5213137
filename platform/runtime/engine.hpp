#pragma once

#include <cstdint>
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

  // Ends the program after this frame (the runner's loop reads it).
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }
  // The first content error met while running (a scene that would not load); the runner
  // stops on it with a non-zero exit.
  const std::optional<std::string>& fatal_error() const { return fatal_error_; }
  void set_fatal_error(std::string message);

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
