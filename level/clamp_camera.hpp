#pragma once

#include <string_view>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The main camera ("Main Camera"): sits every frame exactly on its target, clamped into
// [minX, maxX] x [minY, maxY] at z = -10, with no smoothing.
//
// Target: the midpoint "MiddlePointObject(Clone)" while a second hero
// ("Torvund_player2(Clone)") plays, else "Torvund_player"; once `SwitchCamBoss` has been
// called, the boss-arena point "SwitchCameraBoos" for the rest of the scene. The motorcycle
// stage has no "Torvund_player" but a "PlayerMoto": there the road is framed by the scene, so
// the camera holds the place the scene gave it (clamped like any target) and still quakes.
// A target that is missing this frame leaves the camera where it is.
//
// Quake (while `shake`): the camera rises by y * r / QuakeValue, r uniform in [0, 1], so the
// jolt scales with the height and is nil at height 0; QuakeValue falls from 2 to 1 by 0.01 a
// frame of quake and is 2 again on every frame without. With "NoScreenShake" the quake runs
// (its counter and random draw) but never moves the camera.
//
// When created: a scene with "Contador" (the graveyard countdown, drawn by a camera of its
// own) gets a depth-only clear, any other a solid one; maxX is 13 with "LimitatorCam" in the
// scene, else 225; minX is -10. The per-frame counters of the game assume 60 frames per
// second, which the camera asks of the display.
class ClampCamera : public Component {
 public:
  static constexpr std::string_view kTypeName = "ClampCamera";
  static constexpr float kCameraZ = -10.0f;

  float minX = -10.0f;
  float maxX = 225.0f;
  float minY = -0.3f;
  float maxY = 24.0f;
  bool CamHero = true;
  bool InBossBattle = false;
  bool shake = false;
  Vec3 CamPos{};

  static void describe(FieldList<ClampCamera>& f);
  ClampCamera();

  void created() override;
  void every_frame() override;

  // The boss fight has begun: hold on the arena point from now on.
  void SwitchCamBoss();

  float quake_value() const { return QuakeValue; }
  // The hero or midpoint chosen this frame (kept while the camera holds on the arena point).
  SceneObject* player() const { return Player.get(); }

 private:
  // The object to sit on this frame, or null; `rest` is set instead in the motorcycle stage.
  SceneObject* target(bool& use_rest);
  float clamp_x(float x) const;
  float clamp_y(float y) const;

  float QuakeValue = 2.0f;
  ObjectRef Player;
  ObjectRef BS;
  Vec3 rest_{};  // where the scene placed the camera
};

}  // namespace torvund
