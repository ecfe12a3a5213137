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

// The leaping walker: it walks like the ground enemy but leaps once when its probe point
// passes beyond an edge (and again only after landing), keeping its pace in the air. Grounded,
// its wall probe toward world +x turns it; in the air the sensor on its child
// (EnemyCouterImpact) turns it through giro_tope. The hero's shots hurt it without paying;
// only "Power4" pays. It dies without a soul, and goes at once when it falls out of the level
// or the game-over menu opens.
class EnemyMovement4 : public Component, public WalkerParts {
 public:
  static constexpr std::string_view kTypeName = "EnemyMovement4";
  static constexpr int kLife = 3;

  int Life = kLife;
  int points = 0;
  float speed = 0.0f;
  float JumpSpeed = 2.0f;
  bool JumpTime = false;
  bool isGroundedPub = false;
  SoundClip s_Muerto;
  Ref<Animator> enemy_Anim;  // the own ones, taken on the first frame

  static void describe(FieldList<EnemyMovement4>& f);
  EnemyMovement4();

  void first_frame() override;
  void physics_step() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;
  void contact_begin(const Contact& c) override;

  // A plain turn, for the mid-air wall sensor.
  void giro_tope();
  // An upward impulse of JumpSpeed on the own body.
  void JumpEnemy();

 private:
  void hit(bool trigger, SceneObject& other);
};

}  // namespace torvund
