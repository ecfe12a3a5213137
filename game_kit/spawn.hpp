#pragma once

#include "platform/core/math.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class Engine;

// Copies a template into the scene at `at`, turned as the template itself is (droppers,
// bullets, the second hero and its smoke: things placed by position only). The copy, or null
// for an empty template.
SceneObject* spawn(Engine& engine, const TemplateRef& what, Vec3 at);

}  // namespace torvund
