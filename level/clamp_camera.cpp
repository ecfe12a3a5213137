/*
 * Places the camera each frame by choosing a target, clamping its position and adding the quake on
 * top. The target is looked up anew every frame, so the view follows when a second hero appears or
 * goes. The boss switch overrides that choice but not the clamping or the quake.
 */
#include "level/clamp_camera.hpp"

#include "game_kit/well_known.hpp"
#include "platform/backend/frame_rate_request.hpp"
#include "platform/render/camera.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

// Limits set the wrong way round by content give the lower one, as a plain comparison does,
// rather than the undefined result of std::clamp.
float clamp_between(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

constexpr float kQuakeStep = 0.01f;
constexpr float kQuakeStart = 2.0f;
constexpr float kQuakeEnd = 1.0f;

}  // namespace

void ClampCamera::describe(FieldList<ClampCamera>& f) {
  f.add("minX", &ClampCamera::minX)
      .add("maxX", &ClampCamera::maxX)
      .add("minY", &ClampCamera::minY)
      .add("maxY", &ClampCamera::maxY)
      .add("CamHero", &ClampCamera::CamHero)
      .add("InBossBattle", &ClampCamera::InBossBattle)
      .add("shake", &ClampCamera::shake)
      .add("CamPos", &ClampCamera::CamPos);
}

ClampCamera::ClampCamera() {
  // Registers the method under its name, so that it can be called by that string.
  define_operation("SwitchCamBoss", [this] { SwitchCamBoss(); });
}

void ClampCamera::created() {
  Engine& e = engine();
  if (Camera* camera = object().get<Camera>()) {
    camera->clear = exists(e, known::kContador) ? Camera::Clear::depth_only : Camera::Clear::solid_color;
  }
  maxX = exists(e, known::kLimitatorCam) ? 13.0f : 225.0f;
  minX = -10.0f;
  BS = find(e, known::kBossArenaPoint);
  Player = find_hero_or_rider(e);
  // Taken before every_frame first moves the camera, so it still holds the scene's own placing.
  rest_ = object().position();
  e.service<FrameRateRequest>().request(60.0, false);
}

void ClampCamera::SwitchCamBoss() {
  CamHero = false;
  InBossBattle = true;
}

float ClampCamera::clamp_x(float x) const { return clamp_between(x, minX, maxX); }
float ClampCamera::clamp_y(float y) const { return clamp_between(y, minY, maxY); }

SceneObject* ClampCamera::target(bool& use_rest) {
  use_rest = false;
  Engine& e = engine();
  if (exists(e, known::kSecondHero)) {
    Player = find(e, known::kMidpoint);
  } else {
    Player = find(e, known::kFirstHero);
    // The motorcycle stage: no hero on foot, a rider on a road that the scene frames.
    use_rest = !Player && exists(e, known::kRider);
  }
  if (!CamHero) {
    // The boss point wins over the resting place; if that point is missing, null is returned and
    // the camera stays put.
    use_rest = false;
    return BS.get();
  }
  return Player.get();
}

void ClampCamera::every_frame() {
  bool use_rest = false;
  const SceneObject* followed = target(use_rest);
  // Null alone is not enough to stop here, because the motorcycle stage has no target and uses
  // rest_.
  if (followed == nullptr && !use_rest) return;
  const Vec3 at = use_rest ? rest_ : followed->position();
  CamPos = Vec3{clamp_x(at.x), clamp_y(at.y), kCameraZ};
  object().set_position(CamPos);

  if (shake) {
    const float r = engine().random().value();
    // CamPos was set afresh from the target above, so jolts do not pile up, but they come after
    // the clamp and can pass maxY. At height 10 with r 0.5, the rise is 2.5 at QuakeValue 2 and 5
    // at 1.
    CamPos.y = CamPos.y + CamPos.y * r / QuakeValue;
    object().set_position(CamPos);
    // The divisor shrinks, so the quake gets stronger for 100 frames and then holds; the floor of
    // 1 also keeps it from reaching zero.
    QuakeValue = clamp_between(QuakeValue - kQuakeStep, kQuakeEnd, kQuakeStart);
  } else {
    QuakeValue = kQuakeStart;
  }
}

}  // namespace torvund
