#pragma once

#include "platform/core/math.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class Engine;

// How an enemy shoots and faces what it shoots at.

// Copies a bullet template at `at` in the template's own rotation and, when the copy flies
// by TranslateBullet, sends it along `direction` (normalised there; a zero direction leaves
// it still). The copy, or null for an empty template.
SceneObject* fire_bullet(Engine& engine, const TemplateRef& bullet, Vec3 at, Vec2 direction);

// Faces by mirroring the x scale: when `target` lies on the side the enemy does not face,
// the scale's x changes sign and `facing_right` flips. Level with the target, nothing turns.
void face_toward(SceneObject& enemy, Vec2 target, bool& facing_right);

}  // namespace torvund
