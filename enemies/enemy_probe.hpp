#pragma once

#include <optional>

#include "platform/core/math.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// How a walking enemy looks at the level around it. Every enemy kind probes from the same
// point, half a sprite ahead of its centre in the way it walks (the opposite of its right
// axis), and asks the physics queries from there; the kinds differ only in which probes they
// make and what they do with the answers.

// Half the x extent of the object's sprite bounds: the probe distance ahead of the centre.
// 0 when the object has no sprite renderer.
float half_sprite_width(const SceneObject& object);

// The probe point from a centre and a right axis: centre - right * width, as a 2D point.
Vec2 probe_point(Vec3 centre, Vec3 right, float width);
// From the position relative to the parent (the ground enemy's habit; the same as the world
// position for an enemy at the top of the scene).
Vec2 local_probe_point(const SceneObject& object, float width);
// From the world position (the walkers and the leaping kinds).
Vec2 world_probe_point(const SceneObject& object, float width);

// Ground probe: a line from the probe point one unit straight down. True if it meets anything
// on `mask` (the enemy stands over ground).
bool ground_probe(const PhysicsWorld& physics, Vec2 point, LayerMask mask);
// Forward probe: a ray from the probe point along `direction` over `length`.
std::optional<RayHit> forward_probe(const PhysicsWorld& physics, Vec2 point, Vec2 direction, float length,
                                    LayerMask mask);
// Wall probe of the walkers: a line from the probe point one unit toward world +x, whichever
// way the enemy faces.
std::optional<RayHit> wall_probe(const PhysicsWorld& physics, Vec2 point, LayerMask mask);

}  // namespace torvund
