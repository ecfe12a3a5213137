#pragma once

#include <string_view>

#include "effects/parpadeo_color.hpp"
#include "game_kit/cooldown.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The hopping spider: it hops straight up each time it lands on ground tagged "Suelo" or
// bumps into another enemy, and has no way of its own across the ground. The hero's shots
// make it flinch (sound, tint, the shot used up) but it has no hit points: it never dies,
// pays nothing and outlasts a game over. Its animation follows its vertical speed ("salto").
class EnemyMovement9 : public Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyMovement9";

  float JumpSpeed = 2.0f;
  float shotInterval = 0.5f;
  Cooldown DamageTime;
  SoundClip Damage;
  Ref<AudioSource> FXSpider;  // the own ones, taken on the first frame
  Ref<ParpadeoColor> pcolor;
  Ref<Body> myBody;
  Ref<Animator> Anim;
  float vVel = 0.0f;

  static void describe(FieldList<EnemyMovement9>& f);
  EnemyMovement9();

  void first_frame() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;
  void contact_begin(const Contact& c) override;

  // An upward impulse of JumpSpeed on the own body.
  void JumpEnemy();
};

}  // namespace torvund
