/*
 * Drives a walking enemy that keeps a facing vector beside its own orientation. The physics step
 * does the moving: it probes, turns, sets the speed, walks and then checks for death, in that
 * order, so a turn already steers the same step's walk. Triggers and solid contacts meet in `hit`,
 * which picks the table and carries out the turns it asks for. Hits only change state such as
 * `Life`; the death itself is handled at the end of a physics step, while the game-over check runs
 * per frame.
 */
#include "enemies/enemy_movement_1.hpp"

#include <array>

#include "enemies/enemy_death.hpp"
#include "enemies/enemy_probe.hpp"
#include "enemies/enemy_turn.hpp"
#include "enemies/enemy_walk.hpp"
#include "enemies/walker.hpp"
#include "game_kit/hit_table.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/core/log.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

constexpr std::array kOwnTriggerHits{
    HitRow{tags::kPoison, true, -1, kHurt},
    // Not gated: every entry into a deadly trigger costs a hit point.
    HitRow{tags::kLetalDamage, false, -1, kHurt, HitTurn::turn_around},
    HitRow{tags::kSoftDamage, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kSoftDamage2, false, 0, 0, HitTurn::turn_around},
};
constexpr auto kTriggerHits = join_rows(kHeroShotHits, kOwnTriggerHits);

// "Power4" costs 5 against the 3 hit points set on the first frame: 3 - 5 = -2, and death_due
// accepts 0 or less, so one such hit is enough. The "Enemy" row is the only one that also reverses
// `direction`.
constexpr std::array kContactHits{
    HitRow{tags::kObstaculo, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kPower4, true, -5, kPayingHit | kHurt},
    HitRow{tags::kEnemy, false, 0, 0, HitTurn::turn_with_facing_flip},
    HitRow{tags::kPoison, true, -3, kHurt, HitTurn::turn_around},
    HitRow{tags::kLetalDamage, true, -1, kHurt, HitTurn::turn_around},
    HitRow{tags::kSoftDamage, false, 0, 0, HitTurn::turn_around},
    HitRow{tags::kSoftDamage2, false, 0, 0, HitTurn::turn_around},
};

}  // namespace

void EnemyMovement1::describe(FieldList<EnemyMovement1>& f) {
  // Fields not declared in this class, such as `veces` and `myWidth`, come from a base, so their
  // member pointers have the base's type and `add` has to accept that.
  f.add("Life", &EnemyMovement1::Life)
      .add("points", &EnemyMovement1::points)
      .add("speed", &EnemyMovement1::speed)
      .add("shotInterval", &EnemyMovement1::shotInterval)
      .add("DamageTime", &EnemyMovement1::DamageTime)
      .add("veces", &EnemyMovement1::veces)
      .add("myWidth", &EnemyMovement1::myWidth)
      .add("enemyMask", &EnemyMovement1::enemyMask)
      .add("lineCastPos", &EnemyMovement1::lineCastPos)
      .add("direction", &EnemyMovement1::direction)
      .add("JumpSpeed", &EnemyMovement1::JumpSpeed)
      .add("explodePref", &EnemyMovement1::explodePref)
      .add("Soul", &EnemyMovement1::Soul)
      .add("explode_smoke", &EnemyMovement1::explode_smoke)
      .add("FXEnemy", &EnemyMovement1::FXEnemy)
      .add("s_Damage", &EnemyMovement1::s_Damage)
      .add("s_Muerto", &EnemyMovement1::s_Muerto)
      .add("enemy_Anim", &EnemyMovement1::enemy_Anim)
      .add("myBody", &EnemyMovement1::myBody)
      .add("myTrans", &EnemyMovement1::myTrans)
      .add("flashing", &EnemyMovement1::flashing)
      .add("varCharacter", &EnemyMovement1::varCharacter);
}

EnemyMovement1::EnemyMovement1() {
  define_operation("RotateEnemy", [this] { RotateEnemy(); });
  define_operation("JumpEnemy", [this] { JumpEnemy(); });
}

void EnemyMovement1::first_frame() {
  SceneObject& self = object();
  // Replaces any value `Life` was given before the first frame. `speed` is left as it was given
  // and changes to kWalkSpeed at the first clear forward probe.
  Life = kLife;
  enemy_Anim = self.get<Animator>();
  find_walker_parts(*this);
  direction = {-1.0f, 0.0f};
}

void EnemyMovement1::physics_step() {
  SceneObject& self = object();
  const PhysicsWorld& physics = engine().physics();
  // Taken once, before any turn: both probes below use this point even if RotateEnemy runs between
  // them. The forward probe then starts from the old point but already looks along the reversed
  // `direction`, for example (1, 0) after (-1, 0).
  lineCastPos = local_probe_point(self, myWidth);
  // Over empty space (a platform's edge, or in the air) it turns back, every step until the
  // probe point is within a unit of ground again.
  if (!ground_probe(physics, lineCastPos, enemyMask)) RotateEnemy();
  if (forward_probe(physics, lineCastPos, direction, myWidth, enemyMask)) {
    log_debug("Golpeas Algo");  // every step while blocked: a diagnostic, not for the console
  } else {
    // A clear path ends an attack the shooting sensor started, and puts any speed content
    // gave back to the walking speed.
    if (Animator* anim = enemy_Anim.get()) anim->set_bool("Attack", false);
    speed = kWalkSpeed;
  }
  if (Body* body = myBody.get()) walk(*body, self, speed);
  // Called on every step, also while a dying enemy waits for its removal, so it relies on the
  // death being handled once.
  handle_death_once(*this, explodePref, Soul);
}

void EnemyMovement1::every_frame() {
  myTrans = &object();
  remove_at_game_over(object(), explode_smoke);
}

void EnemyMovement1::trigger_begin(const TriggerContact& c) {
  if (c.other != nullptr) hit(true, *c.other);
}

void EnemyMovement1::contact_begin(const Contact& c) {
  if (c.other != nullptr) hit(false, *c.other);
}

void EnemyMovement1::RotateEnemy() { turn_with_facing_flip(object(), direction); }

void EnemyMovement1::JumpEnemy() {
  if (Body* body = myBody.get()) jump(*body, JumpSpeed);
}

void EnemyMovement1::hit(bool trigger, SceneObject& other) {
  // RotateEnemy must be used for the flip, since a plain turn_around gets only the object and
  // cannot reach `direction`.
  const auto turn = [this](HitTurn t) {
    if (t == HitTurn::turn_around) turn_around(object());
    if (t == HitTurn::turn_with_facing_flip) RotateEnemy();
  };
  if (trigger) {
    apply_hits(kTriggerHits, other, enemy_hit_target(*this), engine(), turn);
  } else {
    apply_hits(kContactHits, other, enemy_hit_target(*this), engine(), turn);
  }
}

}  // namespace torvund
