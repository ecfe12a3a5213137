#pragma once

#include <string_view>

#include "level/clamp_camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The layered background behind the camera. After every frame's updates it sits at
// (camera x, 2, 11) and slides the texture offsets of its renderer's material slots 0..3
// (far to near, `rollBg1`..`rollBg4`) by fixed steps per frame while the hero runs faster than
// 3 units a second either way: 0.00005, 0.0001, 0.0002, 0.0003, so the nearest layer moves six
// times as fast as the farthest. Slot 0 also drifts by `autoSky` a frame (clouds). Nothing
// slides while the time scale is not exactly 1, during a boss fight (`CamHero` false), or
// while the hero is within 2 units of the camera's horizontal limits, where the camera stops.
// With two heroes the speed is the mean of theirs. Empty slots are left alone.
class ParallaxScroll : public Component {
 public:
  static constexpr std::string_view kTypeName = "ParallaxScroll";
  static constexpr float kRunSpeed = 3.0f;
  static constexpr float kHeight = 2.0f;
  static constexpr float kDepth = 11.0f;

  ObjectRef Hero;
  ObjectRef camara;
  float autoSky = 0.0f;
  float velocity = 0.0f;
  bool cameraHero = true;

  static void describe(FieldList<ParallaxScroll>& f);

  void created() override;
  void first_frame() override;
  void after_frame() override;

  float roll(int layer) const;  // layer 1..4
  bool beyond_limits() const { return l_switch; }

 private:
  float hero_speed() const;

  Ref<ClampCamera> ClCam;
  Ref<SpriteRenderer> BgRender;
  float rollBg1 = 0.0f;
  float rollBg2 = 0.0f;
  float rollBg3 = 0.0f;
  float rollBg4 = 0.0f;
  float LimitClapIz = 0.0f;
  float LimitClapDer = 0.0f;
  bool l_switch = false;
};

}  // namespace torvund
