#include "platform/physics/physics_world.hpp"

#include <box2d/box2d.h>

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

struct PhysicsWorld::Impl {
  b2World world{b2Vec2(0.0f, -9.81f)};
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) { impl_->world.Step(dt, 8, 3); }

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = impl_->world.GetGravity();
  return {g.x, g.y};
}
void PhysicsWorld::set_gravity(Vec2 g) { impl_->world.SetGravity(b2Vec2(g.x, g.y)); }

std::optional<RayHit> PhysicsWorld::ray_cast(Vec2, Vec2, float, LayerMask) const { return std::nullopt; }
std::optional<RayHit> PhysicsWorld::line_cast(Vec2, Vec2, LayerMask) const { return std::nullopt; }
std::vector<Collider*> PhysicsWorld::overlap_circle(Vec2, float, LayerMask) const { return {}; }

b2World& PhysicsWorld::native() { return impl_->world; }

}  // namespace torvund
