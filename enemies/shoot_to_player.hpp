#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A turret that keeps turned toward the hero (its art faces left at positive x scale) and,
// while the hero is within 5 units, fires aimed bullets one second later, at most every
// `shotInterval`. The hero's magic cannot destroy it: a hit only holds back its next shot.
class ShootToPlayer : public Component {
 public:
  static constexpr std::string_view kTypeName = "ShootToPlayer";
  static constexpr float kRange = 5.0f;
  static constexpr float kAimDelay = 1.0f;

  ObjectRef player;  // "Torvund_player", else "PlayerMoto", found when created
  TemplateRef bulletfire;
  float shotInterval = 0.5f;
  Cooldown shootTime;  // shared by its shots and the hits that hold them back
  float distPlayer = 0.0f;
  bool m_FacingRight = true;
  SoundClip s_Shoot;
  SoundClip s_Damage;
  Ref<AudioSource> FXEnemy;

  static void describe(FieldList<ShootToPlayer>& f);
  ShootToPlayer();

  void created() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;

  // One bullet aimed at the target, if there is one and the interval has passed.
  void FireShoot();
};

}  // namespace torvund
