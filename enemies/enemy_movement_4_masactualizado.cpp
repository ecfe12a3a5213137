/*
 * Drives a walking enemy that leaps off edges at double speed, unless its latest solid contact was
 * with ground that forbids it. The physics step probes, turns, updates the leap state and speed,
 * walks and then checks for death. `JumpTime` and `currentSpeed` carry the leap from step to step,
 * and `hit_floor`, written by solid contacts, decides whether the next edge brings one. Triggers
 * and contacts share the same turning and differ in their tables.
 */
#include "enemies/enemy_movement_4_masactualizado.hpp"

#include <array>

#include "enemies/enemy_kit.hpp"

namespace torvund {
namespace {

constexpr std::array kOwnTriggerHits{
    // Poison tints and turns it, and starts its protection, but costs nothing.
    HitRow{tags::kPoison, false, 0, kHurt, HitTurn::turn_around},
};
constexpr auto kTriggerHits = join_rows(kHeroShotHits, kOwnTriggerHits);

// Poison is gated here, so touching it under protection does not even turn the enemy, while
// entering a poison trigger turns it each time.
constexpr std::array kContactHits{
    HitRow{tags::kObstaculo, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kEnemy, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kPoison, true, 0, kHurt, HitTurn::turn_around},
    HitRow{tags::kLetalDamage, true, -1, kHurt, HitTurn::turn_around},
    HitRow{tags::kSoftDamage, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kSoftDamage2, false, 0, 0, HitTurn::turn_around},
};

}  // namespace

void EnemyMovement4_masactualizado::describe(FieldList<EnemyMovement4_masactualizado>& f) {
  f.add("Life", &EnemyMovement4_masactualizado::Life)
      .add("points", &EnemyMovement4_masactualizado::points)
      .add("speed", &EnemyMovement4_masactualizado::speed)
      .add("currentSpeed", &EnemyMovement4_masactualizado::currentSpeed)
      .add("shotInterval", &EnemyMovement4_masactualizado::shotInterval)
      .add("DamageTime", &EnemyMovement4_masactualizado::DamageTime)
      .add("veces", &EnemyMovement4_masactualizado::veces)
      .add("myWidth", &EnemyMovement4_masactualizado::myWidth)
      .add("enemyMask", &EnemyMovement4_masactualizado::enemyMask)
      .add("JumpSpeed", &EnemyMovement4_masactualizado::JumpSpeed)
      .add("JumpTime", &EnemyMovement4_masactualizado::JumpTime)
      .add("hit_floor", &EnemyMovement4_masactualizado::hit_floor)
      .add("explodePref", &EnemyMovement4_masactualizado::explodePref)
      .add("Soul", &EnemyMovement4_masactualizado::Soul)
      .add("explode_smoke", &EnemyMovement4_masactualizado::explode_smoke)
      .add("FXEnemy", &EnemyMovement4_masactualizado::FXEnemy)
      .add("s_Damage", &EnemyMovement4_masactualizado::s_Damage)
      .add("s_Muerto", &EnemyMovement4_masactualizado::s_Muerto)
      .add("enemy_Anim", &EnemyMovement4_masactualizado::enemy_Anim)
      .add("myBody", &EnemyMovement4_masactualizado::myBody)
      .add("myTrans", &EnemyMovement4_masactualizado::myTrans)
      .add("flashing", &EnemyMovement4_masactualizado::flashing)
      .add("varCharacter", &EnemyMovement4_masactualizado::varCharacter);
}

EnemyMovement4_masactualizado::EnemyMovement4_masactualizado() {
  define_operation("JumpEnemy", [this] { JumpEnemy(); });
}

void EnemyMovement4_masactualizado::first_frame() {
  SceneObject& self = object();
  Life = kLife;
  // Saved before any leap can double `speed`; taken during a leap, it would make the doubled pace
  // the normal one.
  currentSpeed = speed;
  enemy_Anim = self.get<Animator>();
  find_walker_parts(*this);
  myTrans = &self;
}

void EnemyMovement4_masactualizado::physics_step() {
  SceneObject& self = object();
  const PhysicsWorld& physics = engine().physics();
  const Vec2 p = world_probe_point(self, myWidth);
  const bool grounded = ground_probe(physics, p, enemyMask);
  // Standing, only the first test turns it; in the air after a leap, only the second does. In the
  // landing step `JumpTime` is still false and the ground is back, so neither does. Past an edge
  // where `hit_floor` held back the leap, `JumpTime` stays true and the two turns cancel on every
  // step.
  if (wall_probe(physics, p, enemyMask)) {
    // Both turns in the step it leaves an edge with a wall ahead: it keeps its way.
    if (JumpTime) turn_around(self);
    if (!grounded) turn_around(self);
  }
  if (grounded) {
    JumpTime = true;
    // Ends the doubling on landing: a speed of 3 becomes 6 for the leap and returns to 3 here.
    speed = currentSpeed;
  } else if (JumpTime && !hit_floor) {
    JumpEnemy();
    // Without this the next step in the air would leap again and double the speed once more, from
    // 6 to 12.
    JumpTime = false;
    speed *= 2.0f;
  }
  if (Body* body = myBody.get()) walk(*body, self, speed);
  handle_death_once(*this, explodePref, Soul);
}

void EnemyMovement4_masactualizado::every_frame() {
  SceneObject& self = object();
  // The fall is checked first, so an enemy that dropped out leaves no smoke even with the
  // game-over menu open.
  if (remove_when_fallen(self, myBody.get())) return;
  remove_at_game_over(self, explode_smoke);
}

void EnemyMovement4_masactualizado::trigger_begin(const TriggerContact& c) {
  if (c.other != nullptr) hit(true, *c.other);
}

void EnemyMovement4_masactualizado::contact_begin(const Contact& c) {
  if (c.other == nullptr) return;
  hit(false, *c.other);
  // Only the latest solid contact counts: ground tagged "Suelo" means no leap at the next edge.
  hit_floor = c.other->compare_tag(tags::kSuelo);
}

void EnemyMovement4_masactualizado::JumpEnemy() {
  if (Body* body = myBody.get()) jump(*body, JumpSpeed);
}

void EnemyMovement4_masactualizado::hit(bool trigger, SceneObject& other) {
  if (trigger) {
    apply_hits(kTriggerHits, other, enemy_hit_target(*this), engine(), turn_back(object()));
  } else {
    apply_hits(kContactHits, other, enemy_hit_target(*this), engine(), turn_back(object()));
  }
}

}  // namespace torvund
