#include "platform/render/step_blend.hpp"

#include <cmath>

#include "platform/physics/body.hpp"
#include "platform/render/camera.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

StepBlend::StepBlend(Engine& engine) {
  const std::vector<Body*>& moved = engine.physics().moved_bodies();
  if (moved.empty()) return;
  // 0 just after a step: the pose it started from; nearly 1 just before the next one.
  const auto behind = static_cast<float>(engine.time().step_fraction() - 1.0);
  for (const Body* b : moved) {
    const Vec2 to = b->step_to();
    const Vec2 shift = (to - b->step_from()) * behind;
    const float turn = (b->step_to_angle() - b->step_from_angle()) * behind;
    if (shift.x == 0.0f && shift.y == 0.0f && turn == 0.0f) continue;
    // A turn by `turn` about where the body is, then the shift.
    const Affine r = Affine::trs({}, Quat::about_z(turn * kRadToDeg), {1, 1, 1});
    Affine motion = r;
    motion.t = Vec3(to + shift) - r.apply(Vec3(to));
    moving_.push_back({&b->object(), motion});
  }
  for (const Moving& m : moving_) nearest_[m.object] = &m.motion;
}

const Affine* StepBlend::motion_of(const SceneObject& o) {
  if (moving_.empty()) return nullptr;
  // Each object is looked up once a frame: the walks up share what they found.
  path_.clear();
  const Affine* found = nullptr;
  for (const SceneObject* at = &o; at != nullptr; at = at->parent()) {
    if (const auto it = nearest_.find(at); it != nearest_.end()) {
      found = it->second;
      break;
    }
    path_.push_back(at);
  }
  for (const SceneObject* p : path_) nearest_[p] = found;
  return found;
}

Vec2 StepBlend::camera_shift(const Camera& camera) {
  const Vec3 at = camera.object().position();
  if (const Affine* m = motion_of(camera.object())) return (m->apply(at) - at).xy();
  Vec2 shift{};
  bool x = false;
  bool y = false;
  for (const Moving& m : moving_) {
    const Vec3 p = m.object->position();
    const Vec3 moved = m.motion.apply(p) - p;
    if (!x && p.x == at.x) {
      shift.x = moved.x;
      x = true;
    }
    if (!y && p.y == at.y) {
      shift.y = moved.y;
      y = true;
    }
  }
  return shift;
}

}  // namespace torvund
