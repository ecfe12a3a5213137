#pragma once

#include <string_view>

#include "enemies/enemy_movement_4.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The leaping walker's mid-air wall sensor, on a child object of it. Every frame it looks
// along the enemy's right axis from one unit ahead of itself back toward it; while the enemy
// is airborne, anything on its mask there turns the enemy (giro_tope) and sets `Tope` for that
// frame. Grounded, it leaves the walls to the enemy's own wall probe.
class EnemyCouterImpact : public Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyCouterImpact";

  LayerMask enemyMask;
  Ref<EnemyMovement4> e4_Enem;  // of the topmost ancestor, found on the first frame
  Vec2 parentTrans{};
  bool groundParent = false;
  bool Tope = false;

  static void describe(FieldList<EnemyCouterImpact>& f);

  void first_frame() override;
  void every_frame() override;
};

}  // namespace torvund
