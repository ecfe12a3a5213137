#pragma once

#include <string_view>

#include "effects/parpadeo_color.hpp"
#include "enemies/walker_parts.hpp"
#include "game_kit/cooldown.hpp"
#include "game_kit/hit_table.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// The reviving walker: it walks and turns like the plain walker, but running out of hit
// points only freezes it (speed 0, its animation stopped) for five seconds, after which it
// gets three more (Reactivar) and walks on. Only a "Power4" contact ends it, in an explosion
// that pays its points once, with its own protection time (`shootTime`). Hits while frozen
// still pay; hit points at -3 or lower when the five seconds end keep it frozen for good. It
// stays through a game over.
class EnemyMovement7 : public Component, public WalkerParts {
 public:
  static constexpr std::string_view kTypeName = "EnemyMovement7";
  static constexpr int kLife = 3;
  static constexpr float kWalkSpeed = 3.0f;
  static constexpr float kWalkAniSpeed = 2.0f;
  static constexpr float kFrozenTime = 5.0f;
  static constexpr int kRevivedLife = 3;

  int Life = kLife;
  int points = 200;
  float speed = kWalkSpeed;
  Cooldown shootTime;  // "Power4" only
  float AniSpeed = kWalkAniSpeed;
  SoundClip s_Muerto;
  Ref<Animator> enemy_Anim;  // the own ones, taken on the first frame

  static void describe(FieldList<EnemyMovement7>& f);

  void first_frame() override;
  void physics_step() override;
  void every_frame() override;
  void contact_begin(const Contact& c) override;
  void trigger_begin(const TriggerContact& c) override;

  // Five seconds on, three more hit points.
  Sequence Reactivar();

 private:
  void set_ani_speed(float value);
};

}  // namespace torvund
