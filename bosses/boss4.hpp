#pragma once

#include <string_view>

#include "bosses/boss_parts.hpp"
#include "effects/parpadeo_color.hpp"
#include "game_kit/cooldown.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/control_ost.hpp"
#include "level/clamp_camera.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// Zavorad, the last boss: a body with its eye and two hands as children 0, 1 and 2, each its
// own sprite. Dark and still while the camera follows the hero; once it locks on the arena the
// figure brightens by 0.1 every `shotInterval` (ten steps: the first at once, the tenth 4.5 s
// later), then "Awaken" hands it to its animation and the hands turn solid. The clips call
// RayBeam (the beam from the first hand, once per mVeces), mVeces and Quake (a shake and four
// falling rocks) at the frames content chose. Its body takes the hero's shots like the first
// boss; IndividualDamageBoss4 makes further parts hittable. At no hit points MuerteBoss runs
// once, beside up to ten bursts of three explosions, and the victory panel opens 3.4 s later.
class Boss4 : public Component, public BossParts {
 public:
  static constexpr std::string_view kTypeName = "Boss4";
  static constexpr float kBrightenStep = 0.1f;
  static constexpr int kBursts = 10;
  static constexpr int kRocks = 4;
  static constexpr float kRockHeight = 4.5f;

  bool live = true;
  float ColorNumb = 0.0f;
  float shotInterval = 0.5f;
  Cooldown shootTime;
  float nTime = static_cast<float>(kBursts);
  TemplateRef ray_Beam;
  TemplateRef Rocks;
  ObjectRef C_Eye;
  ObjectRef I_hand;
  ObjectRef D_hand;
  Ref<SpriteRenderer> R_eye;
  Ref<SpriteRenderer> R_ihand;
  Ref<SpriteRenderer> R_dhand;
  Ref<SpriteRenderer> R_body;
  Ref<BoxCollider> ICol;
  Ref<BoxCollider> Dcol;
  Ref<Animator> AniBoss;
  SoundClip s_Ataque_Sp;

  static void describe(FieldList<Boss4>& f);
  Boss4();

  void created() override;
  void first_frame() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;

  // Called by the animation clips.
  void RayBeam();
  void mVeces() { veces = true; }
  Sequence Quake();
  Sequence Quake2();
  Sequence MuerteBoss();

 private:
  void paint(float brightness);
  void set_hands_solid(bool solid);
  void set_shake(bool shake);
  void burst(float now);
};

}  // namespace torvund
