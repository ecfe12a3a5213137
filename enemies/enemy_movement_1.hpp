#pragma once

#include <string_view>

#include "effects/parpadeo_color.hpp"
#include "enemies/walker_parts.hpp"
#include "game_kit/cooldown.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The ground enemy: it walks a platform, turns back at its edge, at obstacles and at other
// enemies, loses hit points to the hero's attacks and to hazards, and dies in an explosion
// that leaves a soul, pays its points and counts a kill. It walks against its right axis and
// keeps a separate facing vector, `direction`, for its forward probe and for the shooting
// sensor (DetectEnemyShoot) that a child object may carry; only RotateEnemy and touching
// another enemy flip that vector; the plain turns at obstacles and hazards leave it.
//
// Every physics step: probe point, ground probe (no ground: RotateEnemy), forward probe
// (something ahead: the log line "Golpeas Algo"; a clear path: "Attack" off and `speed` 3),
// walk, and the death handling once. Every frame: removed in smoke when the game-over menu is
// open, without paying or counting.
class EnemyMovement1 : public Component, public WalkerParts {
 public:
  static constexpr std::string_view kTypeName = "EnemyMovement1";
  static constexpr int kLife = 3;
  static constexpr float kWalkSpeed = 3.0f;

  int Life = kLife;
  int points = 0;
  float speed = 0.0f;
  Vec2 lineCastPos{};
  Vec2 direction{-1.0f, 0.0f};
  float JumpSpeed = 2.0f;
  TemplateRef Soul;
  TemplateRef explode_smoke;
  SoundClip s_Muerto;
  Ref<Animator> enemy_Anim;  // taken on the first frame

  static void describe(FieldList<EnemyMovement1>& f);
  EnemyMovement1();

  void first_frame() override;
  void physics_step() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;
  void contact_begin(const Contact& c) override;

  // Turn with facing flip: the enemy turns around and `direction` reverses.
  void RotateEnemy();
  // An upward impulse of JumpSpeed on the own body.
  void JumpEnemy();

 private:
  void hit(bool trigger, SceneObject& other);
};

}  // namespace torvund
