/*
 * Drives a patrolling enemy whose turns are all plain ones. Each physics step lets patrol_turns
 * decide the way, then walks, then checks for death, so a turn takes effect in the same step.
 * Triggers and solid contacts go straight to apply_hits with their own tables, and turn_back
 * supplies the turning for both. The per-frame part only refreshes `myTrans` and watches for the
 * game-over menu.
 */
#include "enemies/enemy_movement_2.hpp"

#include <array>

#include "enemies/enemy_kit.hpp"

namespace torvund {
namespace {

// "LetalDamage" is gated on entering a trigger and not on a solid contact, the other way round
// from the ground enemy.
constexpr std::array kOwnTriggerHits{
    HitRow{tags::kPoison, true, -1, kHurt},
    HitRow{tags::kLetalDamage, true, -1, kHurt, HitTurn::turn_around},
    HitRow{tags::kSoftDamage, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kSoftDamage2, false, 0, 0, HitTurn::turn_around},
};
constexpr auto kTriggerHits = join_rows(kHeroShotHits, kOwnTriggerHits);

// Poison costs 3 here but 1 in a trigger. "Power4" need not kill, because `Life` is not reset on
// the first frame: an enemy given 6 is left with 1, and a further gated hit has to wait for the
// protection to end.
constexpr std::array kContactHits{
    HitRow{tags::kObstaculo, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kPower4, true, -5, kPayingHit | kHurt},
    HitRow{tags::kPoison, true, -3, kHurt, HitTurn::turn_around},
    HitRow{tags::kLetalDamage, false, -1, kHurt, HitTurn::turn_around},
    HitRow{tags::kSoftDamage, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kSoftDamage2, false, 0, 0, HitTurn::turn_around},
};

}  // namespace

void EnemyMovement2::describe(FieldList<EnemyMovement2>& f) {
  f.add("Life", &EnemyMovement2::Life)
      .add("points", &EnemyMovement2::points)
      .add("speed", &EnemyMovement2::speed)
      .add("shotInterval", &EnemyMovement2::shotInterval)
      .add("DamageTime", &EnemyMovement2::DamageTime)
      .add("veces", &EnemyMovement2::veces)
      .add("myWidth", &EnemyMovement2::myWidth)
      .add("enemyMask", &EnemyMovement2::enemyMask)
      .add("explodePref", &EnemyMovement2::explodePref)
      .add("Soul", &EnemyMovement2::Soul)
      .add("FXEnemy", &EnemyMovement2::FXEnemy)
      .add("s_Damage", &EnemyMovement2::s_Damage)
      .add("s_Muerto", &EnemyMovement2::s_Muerto)
      .add("myBody", &EnemyMovement2::myBody)
      .add("myTrans", &EnemyMovement2::myTrans)
      .add("flashing", &EnemyMovement2::flashing)
      .add("varCharacter", &EnemyMovement2::varCharacter);
}

void EnemyMovement2::first_frame() {
  SceneObject& self = object();
  find_walker_parts(*this);
  myTrans = &self;
}

void EnemyMovement2::physics_step() {
  SceneObject& self = object();
  patrol_turns(self, engine().physics(), myWidth, enemyMask);
  // Without a body the enemy does not walk, but its turns and its death are still handled.
  if (Body* body = myBody.get()) walk(*body, self, speed);
  handle_death_once(*this, explodePref, Soul);
}

void EnemyMovement2::every_frame() {
  myTrans = &object();
  // The empty template means nothing is left behind; the result can be ignored because no later
  // step depends on it.
  remove_at_game_over(object(), {});
}

void EnemyMovement2::trigger_begin(const TriggerContact& c) {
  if (c.other != nullptr) apply_hits(kTriggerHits, *c.other, enemy_hit_target(*this), engine(), turn_back(object()));
}

void EnemyMovement2::contact_begin(const Contact& c) {
  if (c.other != nullptr) apply_hits(kContactHits, *c.other, enemy_hit_target(*this), engine(), turn_back(object()));
}

}  // namespace torvund
