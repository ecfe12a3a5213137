#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace torvund {

class Component;
class ComponentType;
class Engine;

template <class C>
const ComponentType& component_type();

// A named object in the running scene: tag, layer, active flag, a placement relative to its
// parent, children, and the components that give it behaviour. Objects are owned by the
// engine's world; hold them through ObjectRef, which turns null once the object is removed.
// Aligned to a cache line, so that the fields a physics step touches lie in the first two.
class alignas(64) SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  SceneObject(Engine& engine, std::string name, std::uint64_t id);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Engine& engine() const { return *engine_; }
  std::uint64_t id() const { return id_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer);

  // Active flag of this object alone, and whether it and every ancestor are active (kept up
  // to date on every change of a flag or a parent, so asking costs nothing).
  bool active_self() const { return active_self_; }
  bool active() const { return active_; }
  void set_active(bool active);

  // --- placement ---------------------------------------------------------------------------
  Vec3 local_position() const { return local_position_; }
  Quat local_rotation() const { return local_rotation_; }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_position(Vec3 p);
  void set_local_rotation(const Quat& q);
  void set_local_scale(Vec3 s);
  void set_local_euler(Vec3 degrees) { set_local_rotation(Quat::euler(degrees)); }

  Vec3 position() const { return world_matrix().t; }
  Quat rotation() const;
  Vec3 euler() const { return rotation().to_euler(); }
  // Product of the scales up the chain; exact without rotated non-uniform parents.
  Vec3 lossy_scale() const;
  void set_position(Vec3 p);
  void set_rotation(const Quat& q);
  void translate(Vec3 delta) { set_position(position() + delta); }

  // World directions of the object's own axes (mirrored by a turn of 180 about y or a
  // negative x scale).
  Vec3 right() const;
  Vec3 up() const;
  Vec3 transform_point(Vec3 local) const { return world_matrix().apply(local); }
  Vec3 inverse_transform_point(Vec3 world) const { return world_matrix().inverse().apply(world); }
  const Affine& world_matrix() const;

  // --- hierarchy ---------------------------------------------------------------------------
  SceneObject* parent() const { return parent_; }
  // keep_world: the object keeps its world placement (the local one is recomputed);
  // otherwise its local placement is kept and it moves with the new parent.
  void set_parent(SceneObject* parent, bool keep_world = true);
  std::size_t child_count() const { return children_.size(); }
  SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<SceneObject*>& children() const { return children_; }
  SceneObject* find_child(std::string_view name) const;
  // "a/b/c" walks down by names.
  SceneObject* find_path(std::string_view path) const;
  SceneObject* root();
  bool is_ancestor_of(const SceneObject* other) const;
  // Ancestors above this object: 0 for a root.
  int depth() const { return depth_; }

  // --- components --------------------------------------------------------------------------
  template <class T, class... Args>
  T& add(Args&&... args);
  template <class T>
  T* get() const;
  template <class T>
  T* get_in_children() const;
  template <class T>
  std::vector<T*> get_all() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Adds without the created-call (content building calls it once all fields are set).
  Component& attach(std::unique_ptr<Component> component, const ComponentType* type);
  // Components attached so far, to any object of any world: what a cache of an object's
  // components compares to see that it still holds (components only ever come, one by one).
  static std::uint64_t attachments() { return attachments_; }

  // Survives scene loads (applies to the object's root).
  bool survives_load() const { return survives_load_; }
  void set_survives_load(bool v) { survives_load_ = v; }
  // Set by the world once the object has been taken out of the scene.
  bool removed() const { return removed_; }

  // Incremented on every placement change of this object or an ancestor. Physics reads it to
  // see whether code moved a body since the last step.
  std::uint64_t placement_serial() const { return placement_serial_; }
  // The serial as the last write-back of a simulated pose (to this object or an ancestor) left
  // it: while placement_serial() still equals it, nothing but physics has moved the object
  // since, which leaves every collider where it was relative to its body.
  std::uint64_t physics_serial() const { return physics_serial_; }
  // Used by physics to write a simulated pose back without marking the body as moved by code.
  void set_pose_from_physics(Vec2 position, float delta_angle_degrees);
  // Bumped whenever any object of any world gets another parent: what a cache of who has a
  // parent compares to see that it still holds.
  static std::uint64_t parent_changes() { return parent_changes_; }
  std::uint64_t frame_created() const { return frame_created_; }

 private:
  friend class World;

  void call_created(Component& c);
  void mark_moved();
  void mark_moved_children();
  void mark_moved_by_physics();
  void on_active_changed(bool was_active);
  // Recomputes active() and depth() of this object and its subtree from their parents.
  void refresh_tree();

  // What every walk and every physics step reads comes first, in the first cache line (with
  // what a write-back writes in the second): a step polls thousands of objects whose memory
  // nothing else touched since the last one (the base class's weak reference comes first).
  std::uint64_t id_;
  std::uint64_t placement_serial_ = 1;
  std::uint64_t physics_serial_ = 0;
  SceneObject* parent_ = nullptr;
  int layer_ = 0;
  int depth_ = 0;
  bool active_self_ = true;
  bool active_ = true;  // active_self_ of this object and every ancestor
  bool removed_ = false;
  mutable bool world_dirty_ = true;
  bool survives_load_ = false;

  std::vector<SceneObject*> children_;
  Engine* engine_;
  Vec3 local_position_{};
  Quat local_rotation_{};
  Vec3 local_scale_{1, 1, 1};
  mutable Affine world_{};

  std::string name_;
  std::string tag_ = "Untagged";
  double removal_due_ = -1.0;  // < 0: no removal requested
  std::uint64_t frame_created_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  static inline std::uint64_t attachments_ = 0;
  static inline std::uint64_t parent_changes_ = 0;
};

// A reference that never dangles: null once the object is gone.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(SceneObject* object) : ref_(object ? object->weak_from_this() : std::weak_ptr<SceneObject>{}) {}  // NOLINT
  SceneObject* get() const {
    if (ref_.expired()) return nullptr;
    return raw();
  }
  SceneObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return get() == o.get(); }
  bool operator==(const SceneObject* o) const { return get() == o; }

 private:
  SceneObject* raw() const;
  std::weak_ptr<SceneObject> ref_;
};

// A component reference that never dangles: null once the owner is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component);  // NOLINT: implicit like a pointer
  T* get() const { return owner_.get() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

 private:
  ObjectRef owner_;
  T* ptr_ = nullptr;
};

}  // namespace torvund

#include "platform/scene/component.hpp"

namespace torvund {

inline SceneObject* ObjectRef::raw() const { return ref_.lock().get(); }

template <class T>
Ref<T>::Ref(T* component) : owner_(component ? &component->object() : nullptr), ptr_(component) {}

template <class T, class... Args>
T& SceneObject::add(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& c = static_cast<T&>(attach(std::move(component), &component_type<T>()));
  call_created(c);
  return c;
}

template <class T>
T* SceneObject::get() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T* SceneObject::get_in_children() const {
  if (auto* t = get<T>()) return t;
  for (auto* child : children_) {
    if (auto* t = child->get_in_children<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_all() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

}  // namespace torvund
