#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/field_traits.hpp"

class b2Body;
class b2World;

namespace torvund {

class Engine;
class Body;
class Collider;
class ContactTracker;
class ParticleEmitter;
class SceneObject;

struct RayHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
  Vec2 point{};
  Vec2 normal{};  // of the surface hit; against the ray for a start inside
  float distance = 0.0f;
  float fraction = 0.0f;  // of the asked length
};

// Which layers collide with which; symmetric, all on by default. Read by the contact filter
// when Box2D first pairs two fixtures: a change affects pairs made after it.
class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(0xffffffffu); }
  bool collides(int a, int b) const;
  void set(int a, int b, bool collide);
  std::uint32_t row(int layer) const {
    return (layer >= 0 && layer < 32) ? rows_[static_cast<std::size_t>(layer)] : 0u;
  }

 private:
  std::array<std::uint32_t, 32> rows_{};
};

// How queries treat two cases Box2D leaves open. Defaults: both true.
struct QuerySettings {
  // Queries report trigger volumes (sensors). Default true.
  bool hit_triggers = true;
  // A ray or line that starts inside a collider reports it at distance 0 (Box2D itself
  // would pass through and report the next surface). Default true.
  bool start_in_colliders = true;
};

// The 2D physics of the running scene, on Box2D. One fixed step of 0.02 s at a time:
//  1. colliders are polled (enabled flag, layer, placement relative to their body) and
//     rebuilt where needed; bodies whose object was moved since physics last wrote it (by
//     code, or by a parent) are teleported there, keeping their velocity;
//  2. Box2D steps (8 velocity, 3 position iterations);
//  3. awake bodies write their pose back to their objects;
//  4. contacts gathered during the step are dispatched (see ContactTracker for the order):
//     solid pairs get contact_begin/stay/end, pairs with a trigger get trigger_begin/stay/
//     end, each side with the other side's collider object and collider, sent to the
//     components of the collider's object and, if different, of its body's object;
//  5. particles move and report their hits.
// Nothing of the game runs inside a Box2D callback, so handlers may remove, deactivate,
// create or change anything.
//
// About the moments: Contact::normal points from the receiving side towards the other;
// relative_velocity is the other side's velocity minus the receiver's at the contact point
// (measured before the step's response for a begin). A side whose object has been removed
// appears as other == nullptr and other_collider == nullptr in the end it causes, since the
// object is gone by the time ends are dispatched. Inactive objects and disabled components
// receive nothing. At least one side of a pair must be a dynamic body (Box2D's rule, also for
// triggers).
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void step(float dt);

  Vec2 gravity() const;
  void set_gravity(Vec2 g);
  // Starts Box2D afresh when nothing in it is left (between scenes), so that a scene's
  // simulation does not depend on the scenes played before it: Box2D's proxy ids and pair
  // order carry over otherwise.
  void restart_if_empty();
  LayerMatrix& layers() { return layers_; }
  const LayerMatrix& layers() const { return layers_; }
  QuerySettings& query_settings() { return query_; }
  const QuerySettings& query_settings() const { return query_; }

  // Queries never report disabled colliders or colliders on inactive objects.
  // First hit along the ray within `distance`, on layers of `mask`.
  std::optional<RayHit> ray_cast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;
  std::optional<RayHit> ray_cast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                 const QuerySettings& settings) const;
  std::optional<RayHit> line_cast(Vec2 from, Vec2 to, LayerMask mask) const;
  std::optional<RayHit> line_cast(Vec2 from, Vec2 to, LayerMask mask, const QuerySettings& settings) const;
  // Every collider on a layer of `mask` overlapping the circle, each once.
  std::vector<Collider*> overlap_circle(Vec2 centre, float radius, LayerMask mask) const;
  // The same into `out` (cleared first), for callers that query every step.
  void overlap_circle(Vec2 centre, float radius, LayerMask mask, std::vector<Collider*>& out) const;

  // Pairs of colliders touching after the last dispatch.
  std::size_t touching_pairs() const;
  // The bodies the last step moved (their objects were written), until the next step.
  const std::vector<Body*>& moved_bodies() const;

  b2World& native();

 private:
  friend class Body;
  friend class Collider;
  friend class ParticleEmitter;
  struct Impl;

  ContactTracker& contacts();
  void add_body(Body& b);
  void remove_body(Body& b);
  // The body of the object itself (one made and not yet destroyed), or null.
  Body* body_on(const SceneObject& object) const;
  // Box2D keeps the proxies made since its last step in a buffer that every proxy destroyed
  // searches from the start, so thousands made and then destroyed before a step (a map's
  // colliders when its scene is left in its first frame, or at exit) cost their square.
  // Before destroying, a full buffer is paired up early, as the next step would have done.
  void note_new_proxies(std::size_t count);
  void before_destroying_proxies();
  // The static body the colliders of `object` share while no Body holds them, made at the
  // object's pose on first use and destroyed with its last user: a tile layer's hundred
  // thousand colliders are one body to Box2D's step, not a hundred thousand.
  b2Body* acquire_static_body(Collider& user, Vec2 position, float angle);
  void release_static_body(Collider& user);
  // The object's colliders leave together (it is removed or deactivated): the shared body
  // goes at once with all their fixtures, since Box2D unlinks a fixture destroyed alone by a
  // walk along the body's list and one at a time would cost the square of their number.
  void dissolve_static_body(const SceneObject& object);
  void add_collider(Collider& c);
  void remove_collider(Collider& c);
  void add_emitter(ParticleEmitter& e);
  void remove_emitter(ParticleEmitter& e);
  // Lists with the index kept in the item, for removal without a search.
  template <class T>
  static void add_indexed(std::vector<T*>& list, T& item);
  template <class T>
  static void remove_indexed(std::vector<T*>& list, T& item);
  // Whether any body's object has a parent (kept until a body comes or goes or any object
  // gets another parent).
  bool any_nested_body();
  void write_back_all();
  void simulate_particles(float dt);

  Engine& engine_;
  LayerMatrix layers_;
  QuerySettings query_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace torvund
