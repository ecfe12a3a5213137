#pragma once

#include <cmath>

#include "platform/runtime/engine.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// Spawn points measure the hero on the stage's plane: depth never counts.
inline float planar_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A copy of `what` where the spawn point stands, turned as the spawn point is.
inline SceneObject* copy_here(Engine& engine, const TemplateRef& what, const SceneObject& at) {
  return engine.instantiate(what, at.position(), at.rotation());
}

}  // namespace torvund
