#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/field_traits.hpp"

class b2World;

namespace torvund {

class Engine;
class Body;
class Collider;
class SceneObject;

struct RayHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Vec2 point{};
  Vec2 normal{};
  float distance = 0.0f;
  float fraction = 0.0f;
};

// Which layers collide with which; symmetric, all on by default.
class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(0xffffffffu); }
  bool collides(int a, int b) const;
  void set(int a, int b, bool collide);
  std::uint32_t row(int layer) const { return (layer >= 0 && layer < 32) ? rows_[static_cast<std::size_t>(layer)] : 0u; }

 private:
  std::array<std::uint32_t, 32> rows_{};
};

struct QuerySettings {
  // Queries report trigger volumes.
  bool hit_triggers = true;
  // A ray or line that starts inside a collider reports it at distance 0.
  bool start_in_colliders = true;
};

// The 2D physics of the running scene, on Box2D. One fixed step of 0.02 s at a time:
// placements moved by code are pushed to the bodies, the world advances, simulated
// placements are written back, and the contacts gathered during the step are dispatched to
// the components of both sides (never from inside a Box2D callback).
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void step(float dt);

  Vec2 gravity() const;
  void set_gravity(Vec2 g);
  LayerMatrix& layers() { return layers_; }
  const LayerMatrix& layers() const { return layers_; }
  QuerySettings& query_settings() { return query_; }

  // First hit along the ray within `distance`, on layers of `mask`.
  std::optional<RayHit> ray_cast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;
  std::optional<RayHit> line_cast(Vec2 from, Vec2 to, LayerMask mask) const;
  // Every collider on a layer of `mask` overlapping the circle.
  std::vector<Collider*> overlap_circle(Vec2 centre, float radius, LayerMask mask) const;

  b2World& native();

 private:
  struct Impl;
  Engine& engine_;
  LayerMatrix layers_;
  QuerySettings query_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace torvund
