#pragma once

#include <span>
#include <string_view>

#include "game_kit/cooldown.hpp"
#include "game_kit/hit_table.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class ControlGeneralJuego;
class LifeSystem;
class Parpadeo;
class ParpadeoColor;

// The first hero's character on "Torvund_player": its body, animation parameters and
// sounds. The input component calls Move once per physics step. Here live the ground test,
// facing, the death display and remains, the fall death, the clamp that keeps the hero in
// the camera's view, and what the hero's contacts do: hurt, tint, slow in water, checkpoints.
class PlatformerCharacter2D : public Component {
 public:
  static constexpr std::string_view kTypeName = "PlatformerCharacter2D";
  static constexpr float k_GroundedRadius = 0.2f;
  // A fall faster than this (units per second, downwards) kills at once.
  static constexpr float kFallDeathSpeed = -27.0f;
  static constexpr float kWaterSpeed = 2.0f;
  static constexpr float kLandSpeed = 5.0f;
  // The hero's own reactions of its contact rows, by the tag of what it touches.
  enum class Reaction { none, touch_on, touch_off, slow_down, splash, speed_up, checkpoint };

  float m_MaxSpeed = 5.0f;
  float m_JumpForce = 400.0f;
  LayerMask m_WhatIsGround{};
  ObjectRef m_GroundCheck;
  bool m_Grounded = false;
  Ref<Animator> m_Anim;
  Ref<Body> m_Rigidbody2D;
  bool m_FacingRight = true;
  ObjectRef m_LifeSystem;
  Ref<LifeSystem> c_LifeSystem;
  Ref<LifeSystem> varVidas;
  float veces = 1.0f;  // 1 while the remains may still be placed
  TemplateRef BonesMe;
  int Hair_states2 = 0;  // 3 crouching, 2 dead, 0 otherwise
  ObjectRef Hair;
  Ref<Parpadeo> Hair_hurt;
  Ref<ControlGeneralJuego> ControlGeneral;
  Ref<Parpadeo> flashing;
  Ref<ParpadeoColor> Poison;
  Ref<AudioSource> FXPlayer;
  SoundClip s_Salto;
  SoundClip s_Shoot;
  SoundClip s_Damage;
  SoundClip s_Agua;
  SoundClip s_Save;
  TemplateRef splash;
  Cooldown DamageTime;  // of enemy, poison and water touches
  Cooldown shootTime;   // of hazards and particle hits
  float shotInterval = 0.5f;

  static void describe(FieldList<PlatformerCharacter2D>& f);
  // The fields as content and the dump see them, for this class and the second hero's.
  template <class C>
  static void describe_fields(FieldList<C>& f);

  void created() override;
  void first_frame() override;
  void physics_step() override;
  void every_frame() override;
  void after_frame() override;
  void contact_begin(const Contact& c) override;
  void contact_stay(const Contact& c) override;
  void contact_end(const Contact& c) override;
  void trigger_begin(const TriggerContact& c) override;
  void trigger_stay(const TriggerContact& c) override;
  void trigger_end(const TriggerContact& c) override;
  void particle_hit(SceneObject& emitter) override;

  // Full air control, no acceleration: the horizontal velocity is m_MaxSpeed × move. A jump
  // starts only on the ground while "Ground" reads true; `v` below 0 on the ground crouches.
  void Move(float move, bool spell, bool jump, float v);
  // Mirrors the hero and all its children.
  void Flip();

  bool dead() const;
  // The last value given to the "Ground" parameter (also without an animator).
  bool ground_parameter() const { return ground_param_; }

 protected:
  // Runs the hero's rows for `other` (null once that side has gone).
  void hits(std::span<const HitRow> rows, SceneObject* other);

 private:
  void ground_test();
  // The hero's own reactions of those rows.
  void react(int reaction, SceneObject& other);
  void set_bool(std::string_view name, bool value);
  void set_float(std::string_view name, float value);

  bool ground_param_ = false;
};

template <class C>
void PlatformerCharacter2D::describe_fields(FieldList<C>& f) {
  f.add("m_MaxSpeed", &PlatformerCharacter2D::m_MaxSpeed)
      .add("m_JumpForce", &PlatformerCharacter2D::m_JumpForce)
      .add("m_WhatIsGround", &PlatformerCharacter2D::m_WhatIsGround)
      .add("m_GroundCheck", &PlatformerCharacter2D::m_GroundCheck)
      .add("m_Grounded", &PlatformerCharacter2D::m_Grounded)
      .add("m_Anim", &PlatformerCharacter2D::m_Anim)
      .add("m_Rigidbody2D", &PlatformerCharacter2D::m_Rigidbody2D)
      .add("m_FacingRight", &PlatformerCharacter2D::m_FacingRight)
      .add("m_LifeSystem", &PlatformerCharacter2D::m_LifeSystem)
      .add("c_LifeSystem", &PlatformerCharacter2D::c_LifeSystem)
      .add("varVidas", &PlatformerCharacter2D::varVidas)
      .add("veces", &PlatformerCharacter2D::veces)
      .add("BonesMe", &PlatformerCharacter2D::BonesMe)
      .add("Hair_states2", &PlatformerCharacter2D::Hair_states2)
      .add("Hair", &PlatformerCharacter2D::Hair)
      .add("Hair_hurt", &PlatformerCharacter2D::Hair_hurt)
      .add("ControlGeneral", &PlatformerCharacter2D::ControlGeneral)
      .add("flashing", &PlatformerCharacter2D::flashing)
      .add("Poison", &PlatformerCharacter2D::Poison)
      .add("FXPlayer", &PlatformerCharacter2D::FXPlayer)
      .add("s_Salto", &PlatformerCharacter2D::s_Salto)
      .add("s_Shoot", &PlatformerCharacter2D::s_Shoot)
      .add("s_Damage", &PlatformerCharacter2D::s_Damage)
      .add("s_Agua", &PlatformerCharacter2D::s_Agua)
      .add("s_Save", &PlatformerCharacter2D::s_Save)
      .add("splash", &PlatformerCharacter2D::splash)
      .add("DamageTime", &PlatformerCharacter2D::DamageTime)
      .add("shootTime", &PlatformerCharacter2D::shootTime)
      .add("shotInterval", &PlatformerCharacter2D::shotInterval);
}

}  // namespace torvund
