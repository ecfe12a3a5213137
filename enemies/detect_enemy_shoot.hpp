#pragma once

#include <optional>
#include <string_view>

#include "enemies/enemy_movement_1.hpp"
#include "game_kit/cooldown.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// The shooting sensor on a child object of a ground enemy (its EnemyMovement1 host). Every
// frame it probes a stretch of `myWidth` along the host's facing, starting `extra` widths
// along its own right axis: ground, a wall or poison there turn the host (RotateEnemy); the
// hero stops it (speed 0), plays "Attack" and fires `bulletfire` along the host's facing at
// most every `shotInterval`. A probe that finds nothing while the host stands lets it walk
// again two seconds later (SpeedHuesped). Without a "Torvund_player" it stops the host but
// never fires.
class DetectEnemyShoot : public Component {
 public:
  static constexpr std::string_view kTypeName = "DetectEnemyShoot";
  static constexpr float kResumeDelay = 2.0f;

  ObjectRef Huesped;  // found on the first frame, like the references below
  Ref<EnemyMovement1> ScripEnemy;
  ObjectRef Mage;
  float myWidth = 0.0f;
  float extra = 8.0f;
  LayerMask enemyMask;
  TemplateRef bulletfire;
  float shotInterval = 0.5f;
  Cooldown shootTime;
  int veces = 1;
  Ref<Animator> AniEnemy;  // refreshed from the host every frame, with the three below
  ObjectRef myTrans;
  Vec2 dir{};
  float VelocidadHuesped = 0.0f;
  Vec2 lineCastPos{};
  std::optional<RayHit> hit2;  // the last probe's result

  static void describe(FieldList<DetectEnemyShoot>& f);
  DetectEnemyShoot();

  void first_frame() override;
  void every_frame() override;

  // One bullet along the host's facing, if the hero exists and the interval has passed.
  void FireShoot();
  // Two seconds on, the host walks again at speed 3 and stops its attack.
  Sequence SpeedHuesped();
};

}  // namespace torvund
