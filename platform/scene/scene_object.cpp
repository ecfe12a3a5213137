/*
 * Keeps what an object derives from its place in the tree: live state, depth, world matrix and
 * placement serials. Setters store local values and push the effect down the subtree:
 * refresh_tree() recomputes flags and depths at once, while mark_moved() only marks matrices dirty
 * for world_matrix() to rebuild on demand. When activity changes, the flags of the whole subtree
 * are settled before any component is told. Physics writes poses by a path of its own, so its
 * moves can be told from those made by code.
 */
#include "platform/scene/scene_object.hpp"

#include <algorithm>

#include "platform/runtime/engine.hpp"

namespace torvund {

SceneObject::SceneObject(Engine& engine, std::string name, std::uint64_t id)
    : id_(id), engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_name(std::string name) { engine_->world().rename(*this, std::move(name)); }

// A layer outside 0 to 31 becomes 0, so the stored value always fits a bit of a 32-bit mask.
void SceneObject::set_layer(int layer) { layer_ = (layer >= 0 && layer < 32) ? layer : 0; }

void SceneObject::set_active(bool active) {
  if (active_self_ == active) return;
  // Taken before refresh_tree() overwrites active_. Under an inactive parent the live state stays
  // false either way, and on_active_changed() then does nothing.
  const bool was = active_;
  active_self_ = active;
  refresh_tree();
  on_active_changed(was);
}

// A walk with a stack of its own: a chain of objects may be deeper than the call stack.
void SceneObject::refresh_tree() {
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    const SceneObject* p = o->parent_;
    // A parent is popped and updated before its children are pushed, so p already holds its new
    // flag and depth here.
    o->active_ = o->active_self_ && (p == nullptr || p->active_);
    o->depth_ = p == nullptr ? 0 : p->depth_ + 1;
    stack.insert(stack.end(), o->children_.begin(), o->children_.end());
  }
}

// Tells the components of this subtree that their live state flipped. Objects made inactive
// stop their sequences; ones made active for the first time get their created-call now.
void SceneObject::on_active_changed(bool was_active) {
  const bool now = active();
  if (was_active == now) return;
  for (auto& c : components_) {
    if (now) {
      if (!c->created_called_) {
        // Marked before the call, so that created() cannot run a second time if it leads back
        // here.
        c->created_called_ = true;
        c->created();
      }
      c->activated();
    } else {
      engine_->scheduler().stop_owner(*c);
      c->deactivated();
    }
  }
  for (auto* child : children_) {
    // A child whose own flag is off was inactive before and still is, so its whole subtree is
    // skipped. The others shared this object's old state, which is why was_active is passed on
    // unchanged.
    if (child->active_self_) child->on_active_changed(was_active);
  }
}

void SceneObject::mark_moved() {
  world_dirty_ = true;
  // physics_serial_ is left behind, and the gap between the two serials shows that code moved the
  // object. Already dirty objects are counted too, since every move must show.
  ++placement_serial_;
  mark_moved_children();
}

void SceneObject::mark_moved_children() {
  for (auto* c : children_) c->mark_moved();
}

void SceneObject::mark_moved_by_physics() {
  world_dirty_ = true;
  // Both serials get the same new value: 7 becomes 8 in both. A later mark_moved() makes it 9
  // against 8.
  physics_serial_ = ++placement_serial_;
  for (auto* c : children_) c->mark_moved_by_physics();
}

void SceneObject::set_local_position(Vec3 p) {
  local_position_ = p;
  mark_moved();
}

void SceneObject::set_local_rotation(const Quat& q) {
  local_rotation_ = q.normalized();
  mark_moved();
}

void SceneObject::set_local_scale(Vec3 s) {
  local_scale_ = s;
  mark_moved();
}

const Affine& SceneObject::world_matrix() const {
  if (world_dirty_) {
    const Affine local = Affine::trs(local_position_, local_rotation_, local_scale_);
    // Climbs only as far as the first clean ancestor. This relies on each move dirtying the whole
    // subtree, so a clean object never sits under a dirty one.
    world_ = parent_ ? parent_->world_matrix() * local : local;
    world_dirty_ = false;
  }
  return world_;
}

Quat SceneObject::rotation() const {
  Quat q = local_rotation_;
  // Each ancestor is multiplied on the left, giving root * ... * parent * local. Scales play no
  // part.
  for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) q = p->local_rotation_ * q;
  return q;
}

Vec3 SceneObject::lossy_scale() const {
  Vec3 s = local_scale_;
  for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) s = s.scaled(p->local_scale_);
  return s;
}

void SceneObject::set_position(Vec3 p) {
  if (parent_) {
    local_position_ = parent_->world_matrix().inverse().apply(p);
  } else {
    local_position_ = p;
  }
  mark_moved();
}

void SceneObject::set_rotation(const Quat& q) {
  // World rotation is parent * local, so the parent's inverse on the left yields the local one.
  local_rotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
  mark_moved();
}

Vec3 SceneObject::right() const {
  const Vec3 r = world_matrix().cx;
  const float len = r.length();
  // A zero scale leaves an axis of no length; the plain x axis is returned instead of dividing by
  // zero.
  return len > 0.0f ? r * (1.0f / len) : Vec3{1, 0, 0};
}

Vec3 SceneObject::up() const {
  const Vec3 u = world_matrix().cy;
  const float len = u.length();
  return len > 0.0f ? u * (1.0f / len) : Vec3{0, 1, 0};
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
  // Moving an object under itself or a descendant would close a loop, and the walks along parent_
  // would never end.
  if (parent == parent_ || parent == this || (parent && is_ancestor_of(parent))) return;
  const bool was_active = active();
  // World placement is read before relinking, because both calls go through the old parent.
  const Affine world = world_matrix();
  const Quat world_rotation = rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  ++parent_changes_;
  if (parent_) parent_->children_.push_back(this);
  refresh_tree();
  if (keep_world) {
    const Affine to_local = parent_ ? parent_->world_matrix().inverse() : Affine{};
    local_position_ = to_local.apply(world.t);
    local_rotation_ = (parent_ ? parent_->rotation().inverse() * world_rotation : world_rotation).normalized();
    const Affine rel = to_local * world;
    // Column lengths give the scale per axis: a world scale of 6 under a parent scaled by 2
    // becomes 3.
    local_scale_ = {rel.cx.length(), rel.cy.length(), rel.cz.length()};
    // A mirrored placement keeps its mirror on x.
    if (rel.determinant() < 0.0f) local_scale_.x = -local_scale_.x;
  }
  mark_moved();
  // Components are told last, once links, flags and placement are all in their new state.
  if (was_active != active_) on_active_changed(was_active);
}

SceneObject* SceneObject::find_child(std::string_view name) const {
  // Looks at direct children only; among equal names the first in child order wins.
  for (auto* c : children_) {
    if (c->name_ == name) return c;
  }
  return nullptr;
}

SceneObject* SceneObject::find_path(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at != nullptr) {
    const auto slash = path.find('/');
    // For "a/b" this looks up "a", then "b" below it. Without a slash, substr takes the whole
    // rest. A missing name makes at null and ends the walk, and an empty path returns null.
    at = at->find_child(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(at == this ? nullptr : at);
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool SceneObject::is_ancestor_of(const SceneObject* other) const {
  // Starts at the parent, so an object is not its own ancestor; a null argument gives false.
  for (const SceneObject* p = other ? other->parent_ : nullptr; p != nullptr; p = p->parent_) {
    if (p == this) return true;
  }
  return false;
}

Component& SceneObject::attach(std::unique_ptr<Component> component, const ComponentType* type) {
  Component& c = *component;
  c.object_ = this;
  c.type_ = type;
  // Read before the push, so slot_ equals the component's index in components_.
  c.slot_ = static_cast<std::uint32_t>(components_.size());
  components_.push_back(std::move(component));
  ++attachments_;
  // The world is told only after object, type and slot are filled in.
  engine_->world().attached(c);
  return c;
}

void SceneObject::call_created(Component& c) {
  // On an inactive object the call is put off until on_active_changed() first finds it active.
  if (c.created_called_ || !active()) return;
  c.created_called_ = true;
  c.created();
}

void SceneObject::set_pose_from_physics(Vec2 position, float delta_angle_degrees) {
  if (!parent_) {
    // A root's world placement is its local one: no matrix to build or invert.
    local_position_.x = position.x;
    local_position_.y = position.y;
    if (delta_angle_degrees != 0.0f)
      local_rotation_ = (Quat::about_z(delta_angle_degrees) * local_rotation_).normalized();
    mark_moved_by_physics();
    return;
  }
  // The simulated pose is flat: only x and y are replaced, and the world z is kept.
  Vec3 world = this->position();
  world.x = position.x;
  world.y = position.y;
  if (delta_angle_degrees != 0.0f) {
    const Quat q = Quat::about_z(delta_angle_degrees) * rotation();
    local_rotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
  }
  local_position_ = parent_ ? parent_->world_matrix().inverse().apply(world) : world;
  mark_moved_by_physics();
}

}  // namespace torvund
