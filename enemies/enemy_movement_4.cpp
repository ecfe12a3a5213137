/*
 * Drives a walking enemy that leaps when the ground ends. The physics step takes one probe point,
 * uses it to decide on turning and leaping, then walks and checks for death. `JumpTime` links the
 * steps: standing sets it, leaping clears it, and it also tells whether walls may turn the enemy.
 * Frames only watch for a fall or the game-over menu, and contacts go through `hit` to the table
 * for their kind.
 */
#include "enemies/enemy_movement_4.hpp"

#include <array>

#include "enemies/enemy_kit.hpp"

namespace torvund {
namespace {

// The hero's shots sound and are used up but pay nothing; "Power4" is a full paying hit.
constexpr unsigned kUnpaidHit = kHitSound | kUseUp | kHurt;

// From the 3 hit points of the first frame, "Power" leaves 2, "Power2" leaves 1 and "Power3"
// leaves 0, which already counts as dead.
constexpr std::array kTriggerHits{
    HitRow{tags::kPower, true, -1, kUnpaidHit},
    HitRow{tags::kPower2, true, -2, kUnpaidHit},
    HitRow{tags::kPower3, true, -3, kUnpaidHit},
};

constexpr std::array kContactHits{
    HitRow{tags::kObstaculo, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kEnemy, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kPower4, true, -5, kPayingHit | kHurt},
};

}  // namespace

void EnemyMovement4::describe(FieldList<EnemyMovement4>& f) {
  f.add("Life", &EnemyMovement4::Life)
      .add("points", &EnemyMovement4::points)
      .add("speed", &EnemyMovement4::speed)
      .add("shotInterval", &EnemyMovement4::shotInterval)
      .add("DamageTime", &EnemyMovement4::DamageTime)
      .add("veces", &EnemyMovement4::veces)
      .add("myWidth", &EnemyMovement4::myWidth)
      .add("enemyMask", &EnemyMovement4::enemyMask)
      .add("JumpSpeed", &EnemyMovement4::JumpSpeed)
      .add("JumpTime", &EnemyMovement4::JumpTime)
      .add("isGroundedPub", &EnemyMovement4::isGroundedPub)
      .add("explodePref", &EnemyMovement4::explodePref)
      .add("FXEnemy", &EnemyMovement4::FXEnemy)
      .add("s_Damage", &EnemyMovement4::s_Damage)
      .add("s_Muerto", &EnemyMovement4::s_Muerto)
      .add("enemy_Anim", &EnemyMovement4::enemy_Anim)
      .add("myBody", &EnemyMovement4::myBody)
      .add("myTrans", &EnemyMovement4::myTrans)
      .add("flashing", &EnemyMovement4::flashing)
      .add("varCharacter", &EnemyMovement4::varCharacter);
}

EnemyMovement4::EnemyMovement4() {
  define_operation("giro_tope", [this] { giro_tope(); });
  define_operation("JumpEnemy", [this] { JumpEnemy(); });
}

void EnemyMovement4::first_frame() {
  SceneObject& self = object();
  // Any value `Life` was given earlier is replaced here; `speed` is kept as given.
  Life = kLife;
  enemy_Anim = self.get<Animator>();
  find_walker_parts(*this);
  myTrans = &self;
}

void EnemyMovement4::physics_step() {
  SceneObject& self = object();
  const PhysicsWorld& physics = engine().physics();
  const Vec2 p = world_probe_point(self, myWidth);
  const bool grounded = ground_probe(physics, p, enemyMask);
  // Walls are taken from the ground only; in the air the sensor on the child turns it.
  if (wall_probe(physics, p, enemyMask) && JumpTime) turn_around(self);
  // Ground read as yes, no, no, yes gives: armed, leap, nothing, armed again. An enemy that starts
  // in the air does not leap, because `JumpTime` begins false.
  if (grounded) {
    JumpTime = true;
  } else if (JumpTime) {
    // The first step past an edge: one leap, and no other until it has stood again.
    JumpEnemy();
    JumpTime = false;
  }
  if (Animator* anim = enemy_Anim.get()) anim->set_bool("Jump", !grounded);
  isGroundedPub = grounded;
  if (Body* body = myBody.get()) walk(*body, self, speed);
  handle_death_once(*this, explodePref);
}

void EnemyMovement4::every_frame() {
  SceneObject& self = object();
  // A fallen enemy is already being removed, so the game-over check is skipped for it.
  if (remove_when_fallen(self, myBody.get())) return;
  remove_at_game_over(self, {});
}

void EnemyMovement4::trigger_begin(const TriggerContact& c) {
  if (c.other != nullptr) hit(true, *c.other);
}

void EnemyMovement4::contact_begin(const Contact& c) {
  if (c.other != nullptr) hit(false, *c.other);
}

void EnemyMovement4::giro_tope() { turn_around(object()); }

void EnemyMovement4::JumpEnemy() {
  if (Body* body = myBody.get()) jump(*body, JumpSpeed);
}

void EnemyMovement4::hit(bool trigger, SceneObject& other) {
  if (trigger) {
    apply_hits(kTriggerHits, other, enemy_hit_target(*this), engine());
  } else {
    // The requested kind of turn is ignored, which fits because the turning rows in this table all
    // ask for turn_around. A row asking for the facing flip would get a plain turn here.
    apply_hits(kContactHits, other, enemy_hit_target(*this), engine(), [this](HitTurn) { giro_tope(); });
  }
}

}  // namespace torvund
