/*
 * Drives a runner from the physics step: probe, turn if needed, set the velocity, then note the
 * hero's side and settle death. The side noted in one step steers the next. Triggers and solid
 * contacts go through separate hit tables that lower Life and may turn it around, and the physics
 * step later acts on the Life they leave. The frame update handles nothing but game over.
 */
#include "enemies/enemy_movement_just_run.hpp"

#include <array>

#include "enemies/enemy_kit.hpp"

namespace torvund {
namespace {

constexpr std::array kOwnTriggerHits{
    HitRow{tags::kPoison, true, -1, kHurt},
    HitRow{tags::kLetalDamage, true, -1, kHurt, HitTurn::turn_around},
    HitRow{tags::kSoftDamage, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kSoftDamage2, false, 0, 0, HitTurn::turn_around},
};
// Joined at compile time, so one apply_hits call covers the shared hero shots and this walker's
// own rows.
constexpr auto kTriggerHits = join_rows(kHeroShotHits, kOwnTriggerHits);

// Lethal damage is not gated here, unlike in the trigger table, so a solid contact costs a hit
// point even within the protection time.
constexpr std::array kContactHits{
    HitRow{tags::kObstaculo, false, 0, 0, HitTurn::turn_around},
    // Poison in a solid contact sounds the hit but pays nothing.
    HitRow{tags::kPoison, true, -1, kHitSound | kHurt, HitTurn::turn_around},
    HitRow{tags::kLetalDamage, false, -1, kHurt, HitTurn::turn_around},
    HitRow{tags::kSoftDamage, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kSoftDamage2, false, 0, 0, HitTurn::turn_around},
};

}  // namespace

void EnemyMovementJustRun::describe(FieldList<EnemyMovementJustRun>& f) {
  f.add("Life", &EnemyMovementJustRun::Life)
      .add("points", &EnemyMovementJustRun::points)
      .add("speed", &EnemyMovementJustRun::speed)
      .add("shotInterval", &EnemyMovementJustRun::shotInterval)
      .add("DamageTime", &EnemyMovementJustRun::DamageTime)
      .add("veces", &EnemyMovementJustRun::veces)
      .add("myWidth", &EnemyMovementJustRun::myWidth)
      .add("enemyMask", &EnemyMovementJustRun::enemyMask)
      .add("Player", &EnemyMovementJustRun::Player)
      .add("ri_road", &EnemyMovementJustRun::ri_road)
      .add("myVel", &EnemyMovementJustRun::myVel)
      .add("explodePref", &EnemyMovementJustRun::explodePref)
      .add("explode_smoke", &EnemyMovementJustRun::explode_smoke)
      .add("FXEnemy", &EnemyMovementJustRun::FXEnemy)
      .add("s_Damage", &EnemyMovementJustRun::s_Damage)
      .add("myBody", &EnemyMovementJustRun::myBody)
      .add("myTrans", &EnemyMovementJustRun::myTrans)
      .add("flashing", &EnemyMovementJustRun::flashing)
      .add("varCharacter", &EnemyMovementJustRun::varCharacter);
}

// Looked up once; if no hero is found, ri_road keeps the value it has.
void EnemyMovementJustRun::created() { Player = find(engine(), known::kFirstHero); }

void EnemyMovementJustRun::first_frame() {
  SceneObject& self = object();
  // Replaces any value Life held before, so it starts with 3.
  Life = kLife;
  find_walker_parts(*this);
  myTrans = &self;
}

void EnemyMovementJustRun::physics_step() {
  SceneObject& self = object();
  const PhysicsWorld& physics = engine().physics();
  const Vec2 p = world_probe_point(self, myWidth);
  const bool grounded = ground_probe(physics, p, enemyMask);
  // No edge turn: on the ground it runs off edges; only in the air does a wall turn it.
  if (!grounded && wall_probe(physics, p, enemyMask)) turn_around(self);
  if (Body* body = myBody.get()) {
    // Unrotated at speed 3, right().x is 1 and along is -3, so ri_road set runs it toward -x and
    // ri_road clear toward +x. After a turn right().x is -1 and both are reversed.
    const float along = -self.right().x * speed;
    // The vertical speed is carried over from the body; writing 0 there would cancel its fall at
    // every step.
    myVel = {ri_road ? along : -along, body->velocity().y};
    body->set_velocity(myVel);
  }
  // Read after the run, for the next step.
  if (const SceneObject* hero = Player.get()) ri_road = hero->position().x <= self.position().x;
  if (death_due(Life, veces)) {
    Life = 0;
    // No sound source or clip is passed, which is what keeps this death silent.
    handle_death(self, {.score = varCharacter.get(), .points = points, .leaves = {explodePref}, .counts_kill = false});
  }
}

void EnemyMovementJustRun::every_frame() { remove_at_game_over(object(), explode_smoke); }

void EnemyMovementJustRun::trigger_begin(const TriggerContact& c) {
  // turn_back supplies the turn for the rows that ask for one.
  if (c.other != nullptr) apply_hits(kTriggerHits, *c.other, enemy_hit_target(*this), engine(), turn_back(object()));
}

void EnemyMovementJustRun::contact_begin(const Contact& c) {
  if (c.other != nullptr) apply_hits(kContactHits, *c.other, enemy_hit_target(*this), engine(), turn_back(object()));
}

}  // namespace torvund
