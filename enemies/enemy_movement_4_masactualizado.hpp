#pragma once

#include <string_view>

#include "effects/parpadeo_color.hpp"
#include "enemies/walker_parts.hpp"
#include "game_kit/cooldown.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The reworked leaping walker. It leaps off an edge at twice its pace, which it keeps until it
// stands again, except when the last solid contact it began was with ground tagged "Suelo":
// then it walks off the edge and falls. Its wall probe (toward world +x) turns it on the
// ground and again in the air. The hero's shots pay; "Power4" does nothing to it; poison turns
// it without hurting. It dies leaving a soul, vanishes in smoke at game over, and goes at once
// when it falls out of the level.
// NOLINTNEXTLINE(readability-identifier-naming): the name content and saved dumps use
class EnemyMovement4_masactualizado : public Component, public WalkerParts {
 public:
  static constexpr std::string_view kTypeName = "EnemyMovement4_masactualizado";
  static constexpr int kLife = 3;

  int Life = kLife;
  int points = 0;
  float speed = 0.0f;
  float currentSpeed = 0.0f;  // content's speed, copied on the first frame
  float JumpSpeed = 2.0f;
  bool JumpTime = false;
  bool hit_floor = false;
  TemplateRef Soul;
  TemplateRef explode_smoke;
  SoundClip s_Muerto;
  Ref<Animator> enemy_Anim;  // the own ones, taken on the first frame

  static void describe(FieldList<EnemyMovement4_masactualizado>& f);
  EnemyMovement4_masactualizado();

  void first_frame() override;
  void physics_step() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;
  void contact_begin(const Contact& c) override;

  // An upward impulse of JumpSpeed on the own body.
  void JumpEnemy();

 private:
  void hit(bool trigger, SceneObject& other);
};

}  // namespace torvund
