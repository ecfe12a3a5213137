#pragma once

#include "platform/core/math.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The two ways an enemy turns back. An enemy faces by its rotation: a half turn about its
// vertical axis mirrors its sprite and reverses its right axis, and it always walks against
// its right axis. Kinds that also keep a facing vector (the ground enemy's `direction`, read
// by its forward probe and its shooting sensor) flip it only on the second kind of turn.

// Turn around: add 180 degrees to the rotation about y. Nothing else changes.
void turn_around(SceneObject& enemy);

// The facing vector reversed: (1, 0) and (-1, 0) swap; any other value is kept.
void flip_facing(Vec2& direction);

// Turn with facing flip: turn around, then flip the facing vector.
void turn_with_facing_flip(SceneObject& enemy, Vec2& direction);

}  // namespace torvund
