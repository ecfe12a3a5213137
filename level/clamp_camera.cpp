#include "level/clamp_camera.hpp"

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
  define_operation("SwitchCamBoss", [this] { SwitchCamBoss(); });
}

void ClampCamera::created() {
  Engine& e = engine();
  if (Camera* camera = object().get<Camera>()) {
    camera->clear = e.find("Contador") != nullptr ? Camera::Clear::depth_only : Camera::Clear::solid_color;
  }
  maxX = e.find("LimitatorCam") != nullptr ? 13.0f : 225.0f;
  minX = -10.0f;
  BS = e.find("SwitchCameraBoos");
  Player = e.find("Torvund_player");
  if (!Player) Player = e.find("PlayerMoto");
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
  if (e.find("Torvund_player2(Clone)") != nullptr) {
    Player = e.find("MiddlePointObject(Clone)");
  } else {
    Player = e.find("Torvund_player");
    // The motorcycle stage: no hero on foot, a rider on a road that the scene frames.
    use_rest = !Player && e.find("PlayerMoto") != nullptr;
  }
  if (!CamHero) {
    use_rest = false;
    return BS.get();
  }
  return Player.get();
}

void ClampCamera::every_frame() {
  bool use_rest = false;
  const SceneObject* followed = target(use_rest);
  if (followed == nullptr && !use_rest) return;
  const Vec3 at = use_rest ? rest_ : followed->position();
  CamPos = Vec3{clamp_x(at.x), clamp_y(at.y), kCameraZ};
  object().set_position(CamPos);

  if (shake) {
    const float r = engine().random().value();
    CamPos.y = CamPos.y + CamPos.y * r / QuakeValue;
    object().set_position(CamPos);
    QuakeValue = clamp_between(QuakeValue - kQuakeStep, kQuakeEnd, kQuakeStart);
  } else {
    QuakeValue = kQuakeStart;
  }
}

}  // namespace torvund
