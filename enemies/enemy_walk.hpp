#pragma once

#include "platform/physics/body.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// How a walking enemy moves its body: it sets the horizontal velocity each physics step and
// leaves the vertical one to gravity.

// Walk against the right axis: horizontal velocity = -(x of the right axis) * speed.
void walk(Body& body, const SceneObject& enemy, float speed);

// An upward impulse of `jump_speed` on the body (the enemies' JumpEnemy).
void jump(Body& body, float jump_speed);

}  // namespace torvund
