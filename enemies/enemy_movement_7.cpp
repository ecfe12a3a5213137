/*
 * Runs a walker whose Life switches it between walking and frozen. The physics step turns and
 * moves it, then reads Life to set the pace for the following step, and on running out starts the
 * timed sequence that adds hit points back. Contacts and triggers change Life through hit tables;
 * the ending contact bypasses Life altogether and removes the object directly. The field veces is
 * the latch that keeps a freeze from starting more than one revival.
 */
#include "enemies/enemy_movement_7.hpp"

#include <array>

#include "enemies/enemy_kit.hpp"

namespace torvund {
namespace {

constexpr const auto& kTriggerHits = kHeroShotHits;

// The rows marked false are not gated by the protection time, so an obstacle or another enemy
// turns it even just after a hit. Only the lethal row costs a hit point.
constexpr std::array kContactHits{
    HitRow{tags::kObstaculo, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kEnemy, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kLetalDamage, true, -1, kHurt, HitTurn::turn_around},
    HitRow{tags::kSoftDamage, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kSoftDamage2, false, 0, 0, HitTurn::turn_around},
};

// Its one end, behind its own protection time: the hit sound (not the death sound), the
// points once, the attack used up.
constexpr std::array kEndingHit{HitRow{tags::kPower4, true, 0, kPayingHit | kProtect}};

}  // namespace

void EnemyMovement7::describe(FieldList<EnemyMovement7>& f) {
  f.add("Life", &EnemyMovement7::Life)
      .add("points", &EnemyMovement7::points)
      .add("speed", &EnemyMovement7::speed)
      .add("shotInterval", &EnemyMovement7::shotInterval)
      .add("DamageTime", &EnemyMovement7::DamageTime)
      .add("shootTime", &EnemyMovement7::shootTime)
      .add("veces", &EnemyMovement7::veces)
      .add("myWidth", &EnemyMovement7::myWidth)
      .add("enemyMask", &EnemyMovement7::enemyMask)
      .add("AniSpeed", &EnemyMovement7::AniSpeed)
      .add("explodePref", &EnemyMovement7::explodePref)
      .add("FXEnemy", &EnemyMovement7::FXEnemy)
      .add("s_Damage", &EnemyMovement7::s_Damage)
      .add("s_Muerto", &EnemyMovement7::s_Muerto)
      .add("enemy_Anim", &EnemyMovement7::enemy_Anim)
      .add("myBody", &EnemyMovement7::myBody)
      .add("myTrans", &EnemyMovement7::myTrans)
      .add("flashing", &EnemyMovement7::flashing)
      .add("varCharacter", &EnemyMovement7::varCharacter);
}

void EnemyMovement7::first_frame() {
  SceneObject& self = object();
  // Replaces any value Life held before, so it starts with 3.
  Life = kLife;
  enemy_Anim = self.get<Animator>();
  find_walker_parts(*this);
  myTrans = &self;
  AniSpeed = kWalkAniSpeed;
}

void EnemyMovement7::physics_step() {
  SceneObject& self = object();
  // Frozen or not, it keeps probing and turning; frozen, its speed is 0.
  patrol_turns(self, engine().physics(), myWidth, enemyMask);
  // Uses the speed chosen on the previous step: the step that freezes it still walks at 3, and the
  // stop takes effect one step later.
  if (Body* body = myBody.get()) walk(*body, self, speed);

  if (Life > 0) {
    speed = kWalkSpeed;
    set_ani_speed(kWalkAniSpeed);
    // Re-arms the latch once it is alive again, so the next time it runs out it can freeze and
    // revive anew.
    veces = 1;
  } else if (veces == 1) {
    // Only the step that freezes it starts the revival: a revival that leaves it at 0 or
    // below keeps it frozen.
    veces = 0;
    speed = 0.0f;
    set_ani_speed(0.0f);
    start(Reactivar());
  }
}

void EnemyMovement7::every_frame() { myTrans = &object(); }

Sequence EnemyMovement7::Reactivar() {
  co_await wait(kFrozenTime);
  // Added rather than set, so hits taken while frozen count: from 0 it wakes with 3, from -2 with
  // 1.
  Life += kRevivedLife;
}

void EnemyMovement7::trigger_begin(const TriggerContact& c) {
  if (c.other != nullptr) apply_hits(kTriggerHits, *c.other, enemy_hit_target(*this), engine());
}

void EnemyMovement7::contact_begin(const Contact& c) {
  if (c.other == nullptr) return;
  SceneObject& self = object();
  apply_hits(kContactHits, *c.other, enemy_hit_target(*this), engine(), turn_back(self));
  // Kept apart from the table above because it runs on shootTime: a recent ordinary hit does not
  // shield it from the ending one. The result is above 0 only when the hit counted, so a contact
  // within shootTime brings no second explosion.
  if (apply_hits(kEndingHit, *c.other, enemy_hit_target(*this, shootTime), engine()) > 0) {
    engine().instantiate(explodePref, self.position(), self.rotation());
    // The explosion appears at once, while the object itself stays until kDyingTime has passed.
    engine().remove(&self, kDyingTime);
  }
}

// The field keeps the value even when there is no animator to receive it.
void EnemyMovement7::set_ani_speed(float value) {
  AniSpeed = value;
  if (Animator* anim = enemy_Anim.get()) anim->set_float("AniSpeed", value);
}

}  // namespace torvund
