#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <box2d/box2d.h>

#include "platform/physics/body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/particle_emitter.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

bool LayerMatrix::collides(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (rows_[static_cast<std::size_t>(a)] & (1u << static_cast<unsigned>(b))) != 0;
}

void LayerMatrix::set(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  auto& ra = rows_[static_cast<std::size_t>(a)];
  auto& rb = rows_[static_cast<std::size_t>(b)];
  if (collide) {
    ra |= 1u << static_cast<unsigned>(b);
    rb |= 1u << static_cast<unsigned>(a);
  } else {
    ra &= ~(1u << static_cast<unsigned>(b));
    rb &= ~(1u << static_cast<unsigned>(a));
  }
}

namespace {

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 b2v(Vec2 v) { return {v.x, v.y}; }
Vec2 vec(b2Vec2 v) { return {v.x, v.y}; }

// Our 32 layers instead of Box2D's category bits (Debian's build has 16).
class LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const LayerMatrix& m) : matrix_(m) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Collider* ca = collider_of(a);
    const Collider* cb = collider_of(b);
    if (!ca || !cb) return true;
    return matrix_.collides(ca->layer(), cb->layer());
  }

 private:
  const LayerMatrix& matrix_;
};

bool accepts(const Collider& c, const b2Fixture& f, LayerMask mask, const QuerySettings& s) {
  return c.enabled() && mask.contains(c.layer()) && (s.hit_triggers || !f.IsSensor());
}

bool contains(const b2AABB& box, b2Vec2 p) {
  return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

// Walks the broad phase directly: the start-inside test rides on the same traversal, since
// every proxy that contains the origin also crosses the ray however far it is clipped.
struct RayVisitor {
  const b2BroadPhase& broad_phase;
  b2Vec2 origin;
  LayerMask mask;
  QuerySettings settings;
  b2Fixture* hit = nullptr;
  float fraction = 1.0f;
  b2Vec2 normal{0.0f, 0.0f};
  bool inside = false;

  float RayCastCallback(const b2RayCastInput& input, int32 proxy_id) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broad_phase.GetUserData(proxy_id));
    b2Fixture* f = proxy->fixture;
    const Collider* c = collider_of(f);
    if (!c || !accepts(*c, *f, mask, settings)) return input.maxFraction;
    if (settings.start_in_colliders && contains(proxy->aabb, origin) && f->TestPoint(origin)) {
      hit = f;
      fraction = 0.0f;
      inside = true;
      return 0.0f;  // nothing can be nearer
    }
    b2RayCastOutput out;
    if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
    hit = f;
    fraction = out.fraction;
    normal = out.normal;
    return out.fraction;
  }
};

struct PointVisitor {
  const b2BroadPhase& broad_phase;
  b2Vec2 point;
  LayerMask mask;
  QuerySettings settings;
  b2Fixture* hit = nullptr;

  bool QueryCallback(int32 proxy_id) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broad_phase.GetUserData(proxy_id));
    b2Fixture* f = proxy->fixture;
    const Collider* c = collider_of(f);
    if (!c || !accepts(*c, *f, mask, settings) || !f->TestPoint(point)) return true;
    hit = f;
    return false;
  }
};

struct OverlapVisitor {
  const b2BroadPhase& broad_phase;
  const b2CircleShape& circle;
  const b2Transform& identity;
  LayerMask mask;
  QuerySettings settings;
  std::vector<Collider*>& out;

  bool QueryCallback(int32 proxy_id) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broad_phase.GetUserData(proxy_id));
    b2Fixture* f = proxy->fixture;
    Collider* c = collider_of(f);
    if (!c || !accepts(*c, *f, mask, settings)) return true;
    if (b2TestOverlap(&circle, 0, f->GetShape(), proxy->childIndex, identity, f->GetBody()->GetTransform())) {
      out.push_back(c);
    }
    return true;
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(const LayerMatrix& layers) : filter(layers) { listen(); }
  void listen() {
    world.SetContactListener(&contacts);
    world.SetContactFilter(&filter);
  }

  struct ParticleHit {
    ObjectRef emitter;
    ColliderId collider;
  };

  b2World world{b2Vec2(0.0f, -9.81f)};
  ContactTracker contacts;
  LayerFilter filter;
  std::vector<Body*> bodies;
  std::uint64_t body_list_changes = 0;  // bodies added or removed
  // Whether any body's object has a parent, as of these two stamps: without one, the
  // write-back needs no order of depth and no second walk.
  bool any_nested = true;
  std::uint64_t nesting_parent_changes = 0;
  std::uint64_t nesting_body_list_changes = ~std::uint64_t{0};
  // The body of each object that has one (the first in component order), so a collider finds
  // its body in a look-up per ancestor, not a search through every component: a tile layer's
  // object may carry a hundred thousand colliders.
  std::unordered_map<const SceneObject*, Body*> body_of;
  std::size_t fresh_proxies = 0;  // made since the last step
  struct SharedStatic {
    b2Body* body = nullptr;
    std::unordered_set<Collider*> users;
  };
  std::unordered_map<const SceneObject*, SharedStatic> statics;
  std::vector<Collider*> colliders;
  std::vector<ParticleEmitter*> emitters;
  std::uint32_t query_stamp = 0;
  // Scratch reused every step.
  std::vector<Body*> frozen;
  std::vector<std::pair<int, Body*>> nested;
  std::vector<Body*> roots;
  std::vector<Body*> moved;
  std::vector<ColliderId> emitter_hits;
  std::vector<ParticleHit> hits;
  std::vector<ParticleHit> hit_batch;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(layers_)) {}

PhysicsWorld::~PhysicsWorld() { impl_->contacts.clear(); }

ContactTracker& PhysicsWorld::contacts() { return impl_->contacts; }
b2World& PhysicsWorld::native() { return impl_->world; }
std::size_t PhysicsWorld::touching_pairs() const { return impl_->contacts.touching_pairs(); }
const std::vector<Body*>& PhysicsWorld::moved_bodies() const { return impl_->moved; }

Vec2 PhysicsWorld::gravity() const { return vec(impl_->world.GetGravity()); }
void PhysicsWorld::restart_if_empty() {
  b2World& w = impl_->world;
  if (w.GetBodyCount() != 0 || w.GetJointCount() != 0 || !impl_->bodies.empty() || !impl_->statics.empty()) return;
  const b2Vec2 g = w.GetGravity();
  impl_->contacts.clear();
  w.~b2World();
  new (&w) b2World(g);
  impl_->listen();
}

void PhysicsWorld::set_gravity(Vec2 g) {
  if (finite(g)) impl_->world.SetGravity(b2v(g));
}

template <class T>
void PhysicsWorld::add_indexed(std::vector<T*>& list, T& item) {
  item.world_index_ = list.size();
  list.push_back(&item);
}

template <class T>
void PhysicsWorld::remove_indexed(std::vector<T*>& list, T& item) {
  const std::size_t i = item.world_index_;
  if (i >= list.size() || list[i] != &item) return;
  list[i] = list.back();
  list[i]->world_index_ = i;
  list.pop_back();
}

namespace {

Body* first_body_on(const SceneObject& o, const Body* except) {
  for (const auto& c : o.components()) {
    if (auto* b = dynamic_cast<Body*>(c.get()); b && b != except && b->native()) return b;
  }
  return nullptr;
}

}  // namespace

void PhysicsWorld::add_body(Body& b) {
  add_indexed(impl_->bodies, b);
  ++impl_->body_list_changes;
  auto [it, fresh] = impl_->body_of.try_emplace(&b.object(), &b);
  // A second body on one object (a mistake, but possible): the first in component order wins.
  if (!fresh) it->second = first_body_on(b.object(), nullptr);
}

void PhysicsWorld::remove_body(Body& b) {
  remove_indexed(impl_->bodies, b);
  ++impl_->body_list_changes;
  std::erase(impl_->moved, &b);
  const auto it = impl_->body_of.find(&b.object());
  if (it == impl_->body_of.end() || it->second != &b) return;
  if (Body* other = first_body_on(b.object(), &b))
    it->second = other;
  else
    impl_->body_of.erase(it);
}

void PhysicsWorld::note_new_proxies(std::size_t count) { impl_->fresh_proxies += count; }

void PhysicsWorld::before_destroying_proxies() {
  // Small buffers cost little to search; pairing up early is only worth it for big ones.
  constexpr std::size_t kWorthPairing = 256;
  if (impl_->fresh_proxies < kWorthPairing) return;
  impl_->fresh_proxies = 0;
  // Only the const accessor is public; the contact manager itself is the world's own.
  const_cast<b2ContactManager&>(impl_->world.GetContactManager()).FindNewContacts();
}

b2Body* PhysicsWorld::acquire_static_body(Collider& user, Vec2 position, float angle) {
  Impl::SharedStatic& s = impl_->statics[&user.object()];
  if (!s.body) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = b2v(position);
    def.angle = angle;
    s.body = impl_->world.CreateBody(&def);
  }
  s.users.insert(&user);
  return s.body;
}

void PhysicsWorld::release_static_body(Collider& user) {
  const auto it = impl_->statics.find(&user.object());
  if (it == impl_->statics.end()) return;
  it->second.users.erase(&user);
  if (!it->second.users.empty()) return;
  before_destroying_proxies();
  impl_->world.DestroyBody(it->second.body);
  impl_->statics.erase(it);
}

void PhysicsWorld::dissolve_static_body(const SceneObject& object) {
  const auto it = impl_->statics.find(&object);
  if (it == impl_->statics.end()) return;
  for (Collider* c : it->second.users) {
    c->fixtures_.clear();
    c->own_body_ = nullptr;
    c->target_ = nullptr;
    c->attached_ = false;
    c->listeners_.attachments = 0;  // the body object may change
  }
  ++Collider::body_changes_;
  before_destroying_proxies();
  // Ends of the pairs the fixtures touched are reported as for fixtures destroyed one by one.
  impl_->world.DestroyBody(it->second.body);
  impl_->statics.erase(it);
}

Body* PhysicsWorld::body_on(const SceneObject& object) const {
  const auto it = impl_->body_of.find(&object);
  return it == impl_->body_of.end() ? nullptr : it->second;
}
void PhysicsWorld::add_collider(Collider& c) {
  c.id_ = impl_->contacts.add(c);
  add_indexed(impl_->colliders, c);
}
void PhysicsWorld::remove_collider(Collider& c) {
  impl_->contacts.remove(c.id_);
  remove_indexed(impl_->colliders, c);
}
void PhysicsWorld::add_emitter(ParticleEmitter& e) { add_indexed(impl_->emitters, e); }
void PhysicsWorld::remove_emitter(ParticleEmitter& e) { remove_indexed(impl_->emitters, e); }

void PhysicsWorld::step(float dt) {
  Impl& m = *impl_;
  // No game code runs from here to the dispatch, so the lists cannot change under us.
  // These walks read a component and its object for every collider and body, memory no one
  // touched since the last step: asked for a few items ahead, it arrives in time.
  // A poll reads the first line of its collider and the first of its object.
  const std::size_t colliders = m.colliders.size();
  for (std::size_t i = 0; i < colliders; ++i) {
    if (i + 16 < colliders) __builtin_prefetch(m.colliders[i + 16]);
    if (i + 8 < colliders) __builtin_prefetch(&m.colliders[i + 8]->object());
    m.colliders[i]->sync_before_step();
  }
  m.frozen.clear();
  const std::size_t bodies = m.bodies.size();
  for (std::size_t i = 0; i < bodies; ++i) {
    if (i + 16 < bodies) {
      const Body* ahead = m.bodies[i + 16];
      __builtin_prefetch(ahead);
      __builtin_prefetch(&ahead->freeze_x);
      __builtin_prefetch(&ahead->serial_);
    }
    if (i + 8 < bodies) __builtin_prefetch(&m.bodies[i + 8]->object());
    Body* b = m.bodies[i];
    if (b->sync_before_step()) m.frozen.push_back(b);
  }
  m.world.Step(dt, 8, 3);
  m.fresh_proxies = 0;  // the step paired them up
  for (Body* b : m.frozen) b->restore_frozen();
  write_back_all();
  constexpr unsigned kStays =
      bit(PhysicsMoment::contact_stay) | bit(PhysicsMoment::trigger_stay) | bit(PhysicsMoment::contact_end);
  m.contacts.dispatch(engine_.world().components().any_hears(kStays));
  simulate_particles(dt);
}

bool PhysicsWorld::any_nested_body() {
  Impl& m = *impl_;
  if (m.nesting_parent_changes == SceneObject::parent_changes() && m.nesting_body_list_changes == m.body_list_changes)
    return m.any_nested;
  m.any_nested = std::any_of(m.bodies.begin(), m.bodies.end(), [](const Body* b) { return b->object().parent(); });
  m.nesting_parent_changes = SceneObject::parent_changes();
  m.nesting_body_list_changes = m.body_list_changes;
  return m.any_nested;
}

// Children first: a parent written after its child carries the child along (its world pose
// moves with the parent), and the next step teleports the child's body there.
void PhysicsWorld::write_back_all() {
  Impl& m = *impl_;
  m.moved.clear();
  const std::size_t bodies = m.bodies.size();
  if (!any_nested_body()) {
    // Every body is a root: one walk in list order, which reads an object only to write it.
    // What a write-back touches is asked for ahead in stages, each a few bodies after the
    // stage it depends on: the body, its Box2D pose and its object's first two lines, the
    // object's list of children, the children (which it marks as moved).
    constexpr std::size_t kBody = 24;
    constexpr std::size_t kObject = 16;
    constexpr std::size_t kChildList = 8;
    constexpr std::size_t kChild = 2;
    for (std::size_t i = 0; i < bodies; ++i) {
      if (i + kBody < bodies) {
        const Body* ahead = m.bodies[i + kBody];
        __builtin_prefetch(ahead);
        __builtin_prefetch(&ahead->body_);
        __builtin_prefetch(&ahead->from_angle_);
      }
      if (i + kObject < bodies) {
        const Body* ahead = m.bodies[i + kObject];
        if (const auto* native = reinterpret_cast<const char*>(ahead->body_)) {
          __builtin_prefetch(native);
          __builtin_prefetch(native + 64);
        }
        const auto* o = reinterpret_cast<const char*>(&ahead->object());
        __builtin_prefetch(o);
        __builtin_prefetch(o + 64);
      }
      if (i + kChildList < bodies) {
        const std::vector<SceneObject*>& children = m.bodies[i + kChildList]->object().children();
        if (!children.empty()) __builtin_prefetch(children.data());
      }
      if (i + kChild < bodies) {
        for (const SceneObject* c : m.bodies[i + kChild]->object().children()) __builtin_prefetch(c);
      }
      Body* b = m.bodies[i];
      const b2Body* n = b->body_;
      if (!n || n->GetType() == b2_staticBody) continue;
      // Also catches a body that fell asleep during this step after its last small move.
      if (n->GetPosition() == b->last_position_ && n->GetAngle() == b->last_angle_) continue;
      b->write_back();
      m.moved.push_back(b);
    }
    return;
  }
  m.nested.clear();
  m.roots.clear();
  for (std::size_t i = 0; i < bodies; ++i) {
    if (i + 4 < bodies) __builtin_prefetch(m.bodies[i + 4]->body_);
    Body* b = m.bodies[i];
    const b2Body* n = b->body_;
    if (!n || n->GetType() == b2_staticBody) continue;
    if (n->GetPosition() == b->last_position_ && n->GetAngle() == b->last_angle_) continue;
    const SceneObject* o = &b->object();
    if (!o->parent()) {
      m.roots.push_back(b);
      continue;
    }
    m.nested.emplace_back(o->depth(), b);
  }
  if (!m.nested.empty()) {
    std::stable_sort(m.nested.begin(), m.nested.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    for (auto& [depth, b] : m.nested) {
      b->write_back();
      m.moved.push_back(b);
    }
  }
  for (std::size_t i = 0; i < m.roots.size(); ++i) {
    if (i + 4 < m.roots.size()) __builtin_prefetch(&m.roots[i + 4]->object());
    m.roots[i]->write_back();
  }
  m.moved.insert(m.moved.end(), m.roots.begin(), m.roots.end());
}

void PhysicsWorld::simulate_particles(float dt) {
  Impl& m = *impl_;
  if (m.emitters.empty()) return;
  const Vec2 g = gravity();
  m.hits.clear();
  for (ParticleEmitter* e : m.emitters) {
    if (!e->live()) continue;
    m.emitter_hits.clear();
    e->simulate(dt, *this, g, m.emitter_hits);
    for (const ColliderId id : m.emitter_hits) m.hits.push_back({ObjectRef(&e->object()), id});
  }
  // Delivered from a copy: handlers may make emitters or particles of their own.
  m.hit_batch.clear();
  m.hit_batch.swap(m.hits);
  for (const auto& hit : m.hit_batch) {
    SceneObject* emitter = hit.emitter.get();
    Collider* c = m.contacts.find(hit.collider);
    if (!emitter || !c) continue;
    SceneObject* own = &c->object();
    SceneObject* body = c->body_object();
    for (SceneObject* target : {own, body == own ? nullptr : body}) {
      if (!target) continue;
      const auto& components = target->components();
      for (std::size_t i = 0; i < components.size(); ++i) {
        if (target->removed() || !target->active()) break;
        Component& comp = *components[i];
        if (comp.enabled() && (physics_moments(comp) & bit(PhysicsMoment::particle_hit)) != 0)
          comp.particle_hit(*emitter);
      }
    }
  }
  m.hit_batch.clear();
}

std::optional<RayHit> PhysicsWorld::ray_cast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
  return ray_cast(origin, direction, distance, mask, query_);
}

std::optional<RayHit> PhysicsWorld::ray_cast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                             const QuerySettings& settings) const {
  if (!finite(origin) || !finite(direction) || !std::isfinite(distance) || distance < 0.0f) return std::nullopt;
  const Vec2 dir = direction.normalized();
  if (dir.x == 0.0f && dir.y == 0.0f) distance = 0.0f;
  const b2BroadPhase& bp = impl_->world.GetContactManager().m_broadPhase;
  const b2Vec2 from = b2v(origin);
  b2Fixture* hit = nullptr;
  float fraction = 0.0f;
  b2Vec2 normal = b2v(-dir);
  // Box2D's tree asserts on a zero-length ray: a very short one is a point test.
  if (distance > 1e-6f) {
    RayVisitor v{bp, from, mask, settings};
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = b2v(origin + dir * distance);
    input.maxFraction = 1.0f;
    bp.RayCast(&v, input);
    hit = v.hit;
    fraction = v.fraction;
    if (!v.inside) normal = v.normal;
  } else if (settings.start_in_colliders) {
    PointVisitor v{bp, from, mask, settings};
    b2AABB box;
    box.lowerBound = from;
    box.upperBound = from;
    bp.Query(&v, box);
    hit = v.hit;
  }
  if (!hit) return std::nullopt;
  RayHit r;
  r.collider = collider_of(hit);
  r.object = &r.collider->object();
  r.fraction = fraction;
  r.distance = fraction * distance;
  r.point = origin + dir * r.distance;
  r.normal = vec(normal);
  return r;
}

std::optional<RayHit> PhysicsWorld::line_cast(Vec2 from, Vec2 to, LayerMask mask) const {
  return line_cast(from, to, mask, query_);
}

std::optional<RayHit> PhysicsWorld::line_cast(Vec2 from, Vec2 to, LayerMask mask, const QuerySettings& settings) const {
  if (!finite(from) || !finite(to)) return std::nullopt;
  const Vec2 d = to - from;
  return ray_cast(from, d, d.length(), mask, settings);
}

std::vector<Collider*> PhysicsWorld::overlap_circle(Vec2 centre, float radius, LayerMask mask) const {
  std::vector<Collider*> out;
  overlap_circle(centre, radius, mask, out);
  return out;
}

void PhysicsWorld::overlap_circle(Vec2 centre, float radius, LayerMask mask, std::vector<Collider*>& out) const {
  out.clear();
  if (!finite(centre) || !std::isfinite(radius) || radius < 0.0f) return;
  b2CircleShape circle;
  circle.m_p = b2v(centre);
  circle.m_radius = radius;
  b2AABB box;
  box.lowerBound = b2Vec2(centre.x - radius, centre.y - radius);
  box.upperBound = b2Vec2(centre.x + radius, centre.y + radius);
  const b2BroadPhase& bp = impl_->world.GetContactManager().m_broadPhase;
  b2Transform identity;
  identity.SetIdentity();
  OverlapVisitor v{bp, circle, identity, mask, query_, out};
  bp.Query(&v, box);
  // A chain or edge collider has a proxy per segment: report it once, in first-hit order.
  const std::uint32_t stamp = ++impl_->query_stamp;
  std::size_t kept = 0;
  for (Collider* c : out) {
    if (c->query_stamp_ == stamp) continue;
    c->query_stamp_ = stamp;
    out[kept++] = c;
  }
  out.resize(kept);
}

}  // namespace torvund
