/*
 * Builds scene objects from descriptions, finds them by name or tag, and takes them out again. A
 * build has two passes: build() creates the tree and queues field binds, then finish_build()
 * applies them and makes the created-calls. Removal is split too: take_out() marks a subtree and
 * calls removed(), and compact() later unlinks and releases what was marked. In between, marked
 * objects still sit in objects_, so the lookups test removed_.
 */
#include "platform/scene/world.hpp"

#include <algorithm>

#include "platform/content/object_desc.hpp"
#include "platform/core/log.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

// Maps a file's object indices to the objects built from it.
class MadeObjects final : public BindContext {
 public:
  explicit MadeObjects(std::vector<SceneObject*>& made) : made_(made) {}
  SceneObject* object_at(std::size_t index) override { return index < made_.size() ? made_[index] : nullptr; }

 private:
  std::vector<SceneObject*>& made_;
};

// Leaves out objects inside a placed template's base, which have their own index space. A root
// with two leaf children gives 3.
std::size_t count_objects(const ObjectDesc& d) {
  std::size_t n = 1;
  for (const auto& c : d.children) n += count_objects(c);
  return n;
}

}  // namespace

World::~World() { clear_all(); }

SceneObject& World::create(std::string name, SceneObject* parent) {
  auto object = std::make_shared<SceneObject>(engine_, std::move(name), next_id_++);
  object->frame_created_ = engine_.time().frame_count();
  SceneObject& ref = *object;
  objects_.push_back(std::move(object));
  index_name(ref);
  if (parent) {
    ref.parent_ = parent;
    ++SceneObject::parent_changes_;
    parent->children_.push_back(&ref);
    ref.refresh_tree();
    ref.mark_moved();
  }
  return ref;
}

// Builds one object and its subtree. Field values are bound once the whole file exists,
// because references may point forward; a placed template binds its own first.
SceneObject* World::build(const ObjectDesc& desc, SceneObject* parent, std::vector<SceneObject*>& made) {
  SceneObject* object = nullptr;
  if (desc.base) {
    // A template's binds are resolved against its own indices, so the caller's queue is parked
    // while the template is built and bound. With one shared queue, index 2 of the outer file
    // would resolve to the template's object 2.
    std::vector<PendingBind> outer;
    outer.swap(bind_queue_);
    std::vector<SceneObject*> inner(count_objects(*desc.base), nullptr);
    object = build(*desc.base, parent, inner);
    MadeObjects inner_ctx(inner);
    for (auto& p : bind_queue_) {
      for (const auto& [field, bind] : p.desc->fields) bind(*p.component, inner_ctx);
    }
    bind_queue_.swap(outer);
  } else {
    object = &create(desc.name, parent);
  }
  rename(*object, desc.name);
  object->tag_ = desc.tag;
  object->layer_ = desc.layer;
  object->active_self_ = desc.active;
  object->refresh_tree();  // a placed template's own children exist already
  object->local_position_ = desc.position;
  object->local_rotation_ = desc.rotation;
  object->local_scale_ = desc.scale;
  object->mark_moved();
  // For a placed template this records just its root, so the outer file cannot reach the objects
  // inside it by index.
  if (desc.index < made.size()) made[desc.index] = object;

  for (const auto& cd : desc.components) {
    Component* target = nullptr;
    if (desc.base) {
      // A placed template's values go to the template's own component of that class.
      for (const auto& c : object->components_) {
        if (c->type_ == cd.type) {
          target = c.get();
          break;
        }
      }
    }
    if (!target) {
      target = &object->attach(cd.type->factory(), cd.type);
      target->enabled_ = cd.enabled;
    } else if (cd.has_enabled) {
      target->enabled_ = cd.enabled;
    }
    // Keeps a pointer into desc, so the description must stay alive and unmoved until the binds
    // run.
    bind_queue_.push_back({target, &cd});
  }
  for (const auto& child : desc.children) build(child, object, made);
  return object;
}

void World::finish_build(std::vector<SceneObject*>& made, std::size_t first_new) {
  MadeObjects ctx(made);
  std::vector<PendingBind> queue;
  // Emptied before the binds and created handlers run, so a handler that instantiates another
  // template starts with an empty queue.
  queue.swap(bind_queue_);
  for (auto& p : queue) {
    for (const auto& [field, bind] : p.desc->fields) bind(*p.component, ctx);
  }
  created_calls(first_new);
}

void World::created_calls(std::size_t first) {
  // The size is read again each round because a created handler may add objects. Indices stay
  // usable when objects_ regrows; iterators would not.
  for (std::size_t i = first; i < objects_.size(); ++i) {
    SceneObject& o = *objects_[i];
    if (o.removed_ || !o.active()) continue;
    for (std::size_t k = 0; k < o.components_.size(); ++k) o.call_created(*o.components_[k]);
  }
}

void World::attached(Component& c) {
  const ComponentType* type = c.type_;
  components_.add(c, type != nullptr ? type->moments : (1u << kFrameMoments) - 1,
                  type != nullptr ? type->physics_moments : (1u << kPhysicsMoments) - 1);
}

bool World::room_for(const ObjectDesc& desc) {
  // The limit is 131072: with 131070 objects present, an object_count of 2 fits and 3 is refused.
  // Objects marked removed still count until compact() drops them.
  if (objects_.size() + desc.object_count <= kMaxLiveObjects) return true;
  if (!warned_full_) {
    warned_full_ = true;
    log_warning(desc.source + ": a copy of '" + desc.name + "' refused: the scene holds " +
                std::to_string(objects_.size()) + " objects and may hold " + std::to_string(kMaxLiveObjects) +
                " (more refusals in this scene go unreported)");
  }
  return false;
}

SceneObject* World::instantiate(const ObjectDesc& desc, Vec3 position, const Quat& rotation, SceneObject* parent,
                                bool keep_world) {
  if (!room_for(desc)) return nullptr;
  const std::size_t first = objects_.size();
  std::vector<SceneObject*> made(count_objects(desc), nullptr);
  SceneObject* root = build(desc, parent, made);
  rename(*root, desc.name + "(Clone)");
  // Placement is settled before finish_build(), so created handlers see the copy where it belongs.
  if (parent && !keep_world) {
    root->local_position_ = position;
    root->local_rotation_ = rotation.normalized();
    root->mark_moved();
  } else {
    root->set_position(position);
    root->set_rotation(rotation);
  }
  finish_build(made, first);
  return root;
}

SceneObject* World::instantiate_under(const ObjectDesc& desc, SceneObject* parent) {
  if (!room_for(desc)) return nullptr;
  const std::size_t first = objects_.size();
  std::vector<SceneObject*> made(count_objects(desc), nullptr);
  SceneObject* root = build(desc, parent, made);
  rename(*root, desc.name + "(Clone)");
  finish_build(made, first);
  return root;
}

void World::build_scene(const std::vector<ObjectDesc>& roots) {
  const std::size_t first = objects_.size();
  std::size_t total = 0;
  for (const auto& r : roots) total += count_objects(r);
  // One table spans all roots, so a field under one root can refer to an object under another.
  std::vector<SceneObject*> made(total, nullptr);
  for (const auto& r : roots) build(r, nullptr, made);
  finish_build(made, first);
}

// Keeps each name's list sorted by id, so the first usable entry find() meets is the oldest. If
// ids 3 and 9 share a name and object 5 is renamed to it, the list becomes 3, 5, 9.
void World::index_name(SceneObject& o) {
  std::vector<SceneObject*>& named = by_name_[o.name_];
  // Nearly always the newest object; a rename may put an older one among newer ones.
  const auto at = std::upper_bound(named.begin(), named.end(), &o,
                                   [](const SceneObject* a, const SceneObject* b) { return a->id_ < b->id_; });
  named.insert(at, &o);
}

void World::unindex_name(SceneObject& o) {
  const auto it = by_name_.find(o.name_);
  if (it == by_name_.end()) return;
  std::erase(it->second, &o);
  if (it->second.empty()) by_name_.erase(it);
}

void World::rename(SceneObject& o, std::string name) {
  if (o.name_ == name) return;
  // Must run while name_ still holds the old name, the key its list is found by.
  unindex_name(o);
  o.name_ = std::move(name);
  index_name(o);
}

SceneObject* World::find(std::string_view name) const {
  const auto it = by_name_.find(name);
  if (it == by_name_.end()) return nullptr;
  for (SceneObject* o : it->second) {
    if (!o->removed_ && o->active()) return o;
  }
  return nullptr;
}

SceneObject* World::find_with_tag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->tag_ == tag && !o->removed_ && o->active()) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> World::find_all_with_tag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (o->tag_ == tag && !o->removed_ && o->active()) out.push_back(o.get());
  }
  return out;
}

void World::remove(SceneObject* object, float delay) {
  if (!object || object->removed_) return;
  // Written as a negation so that NaN, like a negative delay, becomes 0.
  if (!(delay >= 0.0f)) delay = 0.0f;
  const double due = engine_.time().precise_time() + static_cast<double>(delay);
  // A negative removal_due_ means nothing is scheduled yet. At time 10, delay 5 queues the object
  // for 15; a further delay 2 moves that to 12, and delay 4 then changes nothing.
  if (object->removal_due_ < 0.0) {
    pending_removal_.emplace_back(object);
    object->removal_due_ = due;
  } else if (due < object->removal_due_) {
    object->removal_due_ = due;
  }
}

void World::take_out(SceneObject& object) {
  if (object.removed_) return;
  // Set before the handlers run, so a repeated or nested call for this object returns at once.
  object.removed_ = true;
  for (auto& c : object.components_) {
    components_.taken_out(*c);
    engine_.scheduler().drop_owner(*c);
    // removed() undoes what created() did; a component never created has nothing to undo.
    if (c->created_called_) c->removed();
  }
  // Children may be re-parented by a removed() handler; walk a copy.
  const auto children = object.children_;
  for (auto* child : children) take_out(*child);
}

void World::process_removals() {
  if (pending_removal_.empty()) return;
  const double now = engine_.time().precise_time() + GameTime::kEpsilon;
  // Gathered first, since removed() handlers may call remove() and append to pending_removal_
  // during the walk. The raw pointers hold because objects_ keeps its owners until compact().
  std::vector<SceneObject*> due;
  std::erase_if(pending_removal_, [&](const ObjectRef& ref) {
    SceneObject* o = ref.get();
    if (!o || o->removed_) return true;
    if (o->removal_due_ <= now) {
      due.push_back(o);
      return true;
    }
    return false;
  });
  if (due.empty()) return;
  for (auto* o : due) take_out(*o);
  compact();
}

void World::compact() {
  // Unlinking reads the parents, so it finishes before any owner is released. A parent that is
  // itself removed keeps its child list, as both leave in this pass.
  for (auto& o : objects_) {
    if (!o->removed_) continue;
    if (o->parent_ && !o->parent_->removed_) std::erase(o->parent_->children_, o.get());
    unindex_name(*o);
  }
  std::vector<std::shared_ptr<SceneObject>> gone;
  std::erase_if(objects_, [&](std::shared_ptr<SceneObject>& o) {
    if (!o->removed_) return false;
    gone.push_back(std::move(o));
    return true;
  });
  ++generation_;
  components_.drop_removed();
  // Freed last: destructors of components may still look at their neighbours.
  gone.clear();
}

void World::clear_for_scene_load() {
  std::vector<SceneObject*> roots;
  for (const auto& o : objects_) {
    // survives_load_ counts on roots: a marked child under an unmarked root still goes with it.
    if (!o->parent_ && !o->survives_load_ && !o->removed_) roots.push_back(o.get());
  }
  for (auto* r : roots) take_out(*r);
  compact();
  warned_full_ = false;
}

void World::clear_all() {
  std::vector<SceneObject*> roots;
  for (const auto& o : objects_) {
    if (!o->parent_ && !o->removed_) roots.push_back(o.get());
  }
  for (auto* r : roots) take_out(*r);
  compact();
  pending_removal_.clear();
}

}  // namespace torvund
