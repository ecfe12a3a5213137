#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/math.hpp"

namespace torvund {

class Camera;
class Engine;
class SceneObject;

// Where drawing puts what physics moves. Physics steps 50 times a second and the display
// shows 60 frames, so a body drawn where the last step left it would repeat a pose every
// sixth frame. Each body the last step moved is drawn instead between where that step took it
// from and where it left it, by how far the frame has come into the next step: everything
// then shows the same moment, a step behind the simulation. What hangs from a body (its
// children) moves with it. Only the picture moves: the simulation, and so the dump, replays
// and their hashes, never see it.
//
// A camera that is not itself under a moving body follows one it sits exactly on, axis by
// axis (a camera placed on the hero's x each frame), so the hero stays still on the screen
// while the world glides by.
class StepBlend {
 public:
  // The motions of this frame.
  explicit StepBlend(Engine& engine);

  // The world-to-world motion to draw `o` with: its nearest body's (its own or an
  // ancestor's); null when it is drawn where it is.
  const Affine* motion_of(const SceneObject& o);
  // How far a camera's view is drawn from where the camera is.
  Vec2 camera_shift(const Camera& camera);

 private:
  struct Moving {
    const SceneObject* object = nullptr;
    Affine motion;
  };
  std::vector<Moving> moving_;
  std::unordered_map<const SceneObject*, const Affine*> nearest_;  // found so far this frame
  std::vector<const SceneObject*> path_;
};

}  // namespace torvund
