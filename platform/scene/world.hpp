#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class Engine;
struct ComponentDesc;
struct ObjectDesc;

// The objects of the running scene, in creation order (the order every moment visits them).
// Removal is always deferred to the end of a frame; a removed object's references go null.
class World {
 public:
  explicit World(Engine& engine) : engine_(engine) {}
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The most objects a scene may hold at once. A copy that would pass it is refused (null)
  // with one warning a scene, so a template that copies itself levels off instead of eating
  // the machine's memory.
  static constexpr std::size_t kMaxLiveObjects = std::size_t{1} << 17;

  SceneObject& create(std::string name, SceneObject* parent = nullptr);

  // Copies a template into the scene. The copy is named after the template plus "(Clone)"
  // and its components get their created-call before this returns; null when the copy would
  // pass kMaxLiveObjects. With a parent and keep_world false, position and rotation are taken
  // as local to the parent.
  SceneObject* instantiate(const ObjectDesc& desc, Vec3 position, const Quat& rotation, SceneObject* parent = nullptr,
                           bool keep_world = true);
  // A copy that keeps the template's own placement, local to `parent`.
  SceneObject* instantiate_under(const ObjectDesc& desc, SceneObject* parent);
  // Builds the objects of a scene file; their created-calls run after all are built.
  void build_scene(const std::vector<ObjectDesc>& roots);

  // The first active object with that name or tag, in creation order; null if none.
  SceneObject* find(std::string_view name) const;
  SceneObject* find_with_tag(std::string_view tag) const;
  std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
  template <class T>
  T* find_component() const;
  template <class T>
  std::vector<T*> find_components() const;

  // Removal at the end of the frame in which `delay` seconds of game time have passed.
  // Several requests: the earliest wins. Children go with their parent.
  void remove(SceneObject* object, float delay = 0.0f);
  // Objects whose removal is due, removed now (end of frame), then freed.
  void process_removals();
  // Everything except objects that survive scene loads.
  void clear_for_scene_load();
  void clear_all();

  std::size_t size() const { return objects_.size(); }
  SceneObject* at(std::size_t index) const { return objects_[index].get(); }
  const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }
  // Bumped whenever objects are removed, so iterations by index can notice.
  std::uint64_t generation() const { return generation_; }

 private:
  struct PendingBind {
    Component* component;
    const ComponentDesc* desc;
  };
  void created_calls(std::size_t first);
  bool room_for(const ObjectDesc& desc);
  void take_out(SceneObject& object);  // marks removed and calls removed() down the tree
  void compact();                      // frees what take_out marked
  SceneObject* build(const ObjectDesc& desc, SceneObject* parent, std::vector<SceneObject*>& made);
  void finish_build(std::vector<SceneObject*>& made, std::size_t first_new);

  Engine& engine_;
  std::vector<std::shared_ptr<SceneObject>> objects_;
  std::vector<ObjectRef> pending_removal_;
  std::vector<PendingBind> bind_queue_;
  std::uint64_t next_id_ = 1;
  std::uint64_t generation_ = 0;
  bool warned_full_ = false;  // this scene refused a copy already
};

template <class T>
T* World::find_component() const {
  for (const auto& o : objects_) {
    if (!o->active() || o->removed()) continue;
    if (auto* c = o->get<T>()) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::find_components() const {
  std::vector<T*> out;
  for (const auto& o : objects_) {
    if (!o->active() || o->removed()) continue;
    for (auto* c : o->get_all<T>()) out.push_back(c);
  }
  return out;
}

}  // namespace torvund
