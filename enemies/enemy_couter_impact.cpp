/*
 * Casts a short line each frame and turns the enemy when it meets a wall in the air.
 */
#include "enemies/enemy_couter_impact.hpp"

#include "platform/runtime/engine.hpp"

namespace torvund {

void EnemyCouterImpact::describe(FieldList<EnemyCouterImpact>& f) {
  f.add("enemyMask", &EnemyCouterImpact::enemyMask)
      .add("e4_Enem", &EnemyCouterImpact::e4_Enem)
      .add("parentTrans", &EnemyCouterImpact::parentTrans)
      .add("groundParent", &EnemyCouterImpact::groundParent)
      .add("Tope", &EnemyCouterImpact::Tope);
}

void EnemyCouterImpact::first_frame() { e4_Enem = object().root()->get<EnemyMovement4>(); }

void EnemyCouterImpact::every_frame() {
  SceneObject& self = object();
  EnemyMovement4* enemy = e4_Enem.get();
  // Without a parent the last direction stays.
  if (SceneObject* parent = self.parent()) parentTrans = parent->right().xy();
  // With the sensor at (10, 2) and both right axes at (1, 0), the line runs from (9, 2) to (10,
  // 2).
  const Vec2 q = (self.position() - self.right()).xy();
  // A missing enemy counts as airborne, so Tope can still be set.
  groundParent = enemy != nullptr && enemy->isGroundedPub;
  const bool wall = engine().physics().line_cast(q, q + parentTrans, enemyMask).has_value();
  Tope = wall && !groundParent;
  if (Tope && enemy != nullptr) enemy->giro_tope();
}

}  // namespace torvund
