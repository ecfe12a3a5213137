/*
 * Turns an enemy's sprite size and pose into a point at its leading edge, then hands such a point
 * to line and ray casts filtered by a layer mask. The functions keep no state: a caller measures
 * the width, builds the point and casts, in that order.
 */
#include "enemies/enemy_probe.hpp"

#include "platform/render/sprite_renderer.hpp"

namespace torvund {

float half_sprite_width(const SceneObject& object) {
  const auto* sprite = object.get<SpriteRenderer>();
  if (sprite == nullptr) return 0.0f;
  const Rect b = sprite->bounds();
  return (b.max.x - b.min.x) * 0.5f;
}

// With the centre at (3, 1), a right axis of (1, 0) and a width of 0.5 the point is (2.5, 1);
// after a half turn the axis is (-1, 0) and it becomes (3.5, 1).
Vec2 probe_point(Vec3 centre, Vec3 right, float width) { return (centre - right * width).xy(); }

Vec2 local_probe_point(const SceneObject& object, float width) {
  return probe_point(object.local_position(), object.right(), width);
}

Vec2 world_probe_point(const SceneObject& object, float width) {
  return probe_point(object.position(), object.right(), width);
}

bool ground_probe(const PhysicsWorld& physics, Vec2 point, LayerMask mask) {
  return physics.line_cast(point, point + Vec2{0.0f, -1.0f}, mask).has_value();
}

std::optional<RayHit> forward_probe(const PhysicsWorld& physics, Vec2 point, Vec2 direction, float length,
                                    LayerMask mask) {
  return physics.ray_cast(point, direction, length, mask);
}

std::optional<RayHit> wall_probe(const PhysicsWorld& physics, Vec2 point, LayerMask mask) {
  return physics.line_cast(point, point + Vec2{1.0f, 0.0f}, mask);
}

}  // namespace torvund
