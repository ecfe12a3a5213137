#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

class Engine;
class SceneObject;
class Collider;
class ComponentType;

// What a solid contact tells each side: the other side's collider and object, and where.
struct Contact {
  SceneObject* other = nullptr;
  Collider* other_collider = nullptr;
  Collider* own_collider = nullptr;
  Vec2 point{};
  Vec2 normal{};  // from this side towards the other
  Vec2 relative_velocity{};
};

// What a trigger volume event tells each side.
struct TriggerContact {
  SceneObject* other = nullptr;
  Collider* other_collider = nullptr;
  Collider* own_collider = nullptr;
};

// Behaviour attached to a scene object. The engine calls the moments below in the order the
// frame loop fixes (see Engine::run_frame). Every moment has an empty default.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Engine& engine() const;
  // The registered description of this component's class: its name and public fields.
  const ComponentType& type() const;
  std::string_view type_name() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }
  // Enabled and on an active object.
  bool live() const;
  bool started() const { return started_; }
  // Its place among its object's components (they are never taken off one by one).
  std::uint32_t slot() const { return slot_; }

  // --- moments -----------------------------------------------------------------------------
  virtual void created() {}      // at once, when the object is made or copied
  virtual void first_frame() {}  // before the first every_frame
  virtual void every_frame() {}
  virtual void physics_step() {}  // every fixed step, before the simulation advances
  virtual void after_frame() {}   // after every component's every_frame
  virtual void contact_begin(const Contact&) {}
  virtual void contact_stay(const Contact&) {}
  virtual void contact_end(const Contact&) {}
  virtual void trigger_begin(const TriggerContact&) {}
  virtual void trigger_stay(const TriggerContact&) {}
  virtual void trigger_end(const TriggerContact&) {}
  virtual void particle_hit(SceneObject& /*emitter*/) {}
  virtual void became_invisible() {}
  virtual void removed() {}      // the object leaves the scene
  virtual void deactivated() {}  // the object or an ancestor was deactivated
  virtual void activated() {}

  // --- timed sequences and delayed calls -------------------------------------------------
  // Runs the sequence at once up to its first wait. It ends with this object or when the
  // object is deactivated.
  SequenceId start(Sequence sequence);
  void stop(SequenceId id);
  void stop_sequences();
  // Calls the operation registered under `name` after `delay` seconds of game time.
  void invoke(std::string_view name, float delay);
  void cancel_invoke(std::string_view name);
  void cancel_invokes();
  bool is_invoking(std::string_view name) const;

  // Operations that content or other code call by name (delayed calls, animation events).
  void define_operation(std::string name, std::function<void()> op);
  bool call_operation(std::string_view name);
  bool has_operation(std::string_view name) const;

 private:
  friend class SceneObject;
  friend class World;
  friend class Engine;

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint32_t slot_ = 0;
  bool enabled_ = true;
  bool started_ = false;
  bool created_called_ = false;
  // Made on the first definition: most components define none, and a component's first cache
  // line is better spent on what every frame and step reads.
  std::unique_ptr<std::unordered_map<std::string, std::function<void()>>> operations_;
};

}  // namespace torvund
