#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

class ClampCamera;
class ControlGeneralJuego;
class LifeSystem;
class Parpadeo;

// The motorcycle on "PlayerMoto" (tag "Player"). Input is read every frame, in this order:
//  1. death display: while the life system's Dead is up, "Death" is set and Hair_states is 2,
//     and the remains `BonesMe` are placed once (veces 1 -> 0); otherwise "Death" is cleared;
//  2. dead: nothing more;
//  3. steering: x velocity = "XboxLeftStickHorizontal" * m_MaxSpeed, y velocity kept;
//  4. tilt about the depth axis: 0 at rest, -20 degrees steering right, +20 steering left;
//  5. while "XboxX" is held, a shot (0.2 of the spell bar, not while it refills) flies from
//     the motorcycle toward the aiming pointer, at most once per shotInterval;
//  6. a fall faster than 27 units a second downward is death at once: no lives left, the
//     body frozen in x and y, no remains (veces 0).
// Contacts: an enemy touching it blinks it and plays the damage sound, no life lost; a tree,
// "SoftDamage", "LetalDamage" or "SoftDamage2" blinks it at once and, outside the cool-down,
// takes 1, 1, 3 or 1 lives (the "SoftDamage2" thing is used up); a tree also shakes the camera
// for a second from 0.2 s on. Shots and damage share one cool-down, `shootTime`.
class MotoPlayer : public Component {
 public:
  static constexpr std::string_view kTypeName = "MotoPlayer";
  static constexpr float kFallDeathSpeed = -27.0f;
  static constexpr float kTilt = 20.0f;
  static constexpr float kShotCost = 0.2f;

  float m_MaxSpeed = 5.0f;
  Ref<Body> m_Rigidbody2D;              // own, taken when created
  Ref<ControlGeneralJuego> varControl;  // that of "Control", taken when created
  Ref<Parpadeo> flashing;               // own, taken when created
  ObjectRef m_LifeSystem;               // the object with the life system; "Heart_Torvund" if unset
  Ref<LifeSystem> c_LifeSystem;         // of m_LifeSystem, taken when created: the death flag
  Ref<LifeSystem> varVidas;             // of "Heart_Torvund", taken on the first frame
  TemplateRef bulletPrefab;             // the shot, with a TranslateBulletsMoto
  ObjectRef pointerShoot;               // the aiming pointer
  float shotInterval = 0.5f;
  Cooldown shootTime;  // shots and damage
  bool spell = true;   // the shot input is held
  float move = 0.0f;   // the last horizontal input
  float veces = 1.0f;  // 1 until the remains are placed or a fall killed
  TemplateRef BonesMe;
  int Hair_states = 0;  // 2 while dead
  Ref<AudioSource> FXPlayer;
  SoundClip s_Shoot;
  SoundClip s_Damage;
  Ref<ClampCamera> scripClamp;  // of "Main Camera", taken on the first frame
  Ref<Parpadeo> Hair_hurt;      // the child "Hair"'s, taken on the first frame

  static void describe(FieldList<MotoPlayer>& f);

  void created() override;
  void first_frame() override;
  void every_frame() override;
  void contact_begin(const Contact& c) override;
  void trigger_begin(const TriggerContact& c) override;

  // The camera shake after a tree: 0.2 s later on, 1 s after that off.
  Sequence ImpactTrees();

  bool dead() const;

 private:
  void show_death(bool dead_now);
  void steer();
  void shoot();
  void fall_death();
  void set_death(bool on);
  // The sound and blink of a hit, then the rows of the table that apply.
  void take_hits(bool solid, SceneObject& other);
};

}  // namespace torvund
