/*
 * Moves an enemy by setting its position directly, without a body or probes, so its whole life
 * runs in the frame step. The first frame settles on one path and on a sideways direction, which
 * later frames only apply. Each frame then drifts, turns the sprite toward the hero, checks for
 * game over and last for death. Triggers and contacts change state through the target built by
 * `target`, and the next running frame sees the result.
 */
#include "enemies/enemy_movement_3.hpp"

#include <array>

#include "enemies/enemy_kit.hpp"

namespace torvund {
namespace {

// "Power2" and "Power3" pay and are used up but do it no harm.
constexpr std::array kTriggerHits{
    HitRow{tags::kPower, true, -1, kPayingHit | kHurt},
    HitRow{tags::kPower2, true, 0, kPayingHit | kHurt},
    HitRow{tags::kPower3, true, 0, kPayingHit | kHurt},
    HitRow{tags::kPower4, true, -5, kPayingHit | kHurt},
};
constexpr std::array kContactHits{HitRow{tags::kPower4, true, -5, kPayingHit | kHurt}};

}  // namespace

void EnemyMovement3::describe(FieldList<EnemyMovement3>& f) {
  f.add("Life", &EnemyMovement3::Life)
      .add("ZigZag", &EnemyMovement3::ZigZag)
      .add("Elevation", &EnemyMovement3::Elevation)
      .add("Descend", &EnemyMovement3::Descend)
      .add("Recto", &EnemyMovement3::Recto)
      .add("valvel", &EnemyMovement3::valvel)
      .add("move", &EnemyMovement3::move)
      .add("move2", &EnemyMovement3::move2)
      .add("Y_this", &EnemyMovement3::Y_this)
      .add("Player", &EnemyMovement3::Player)
      .add("m_FacingRight", &EnemyMovement3::m_FacingRight)
      .add("shotInterval", &EnemyMovement3::shotInterval)
      .add("shootTime", &EnemyMovement3::shootTime)
      .add("veces", &EnemyMovement3::veces)
      .add("points", &EnemyMovement3::points)
      .add("explode_smoke", &EnemyMovement3::explode_smoke)
      .add("FXEnemy", &EnemyMovement3::FXEnemy)
      .add("s_Damage", &EnemyMovement3::s_Damage)
      .add("s_Muerto", &EnemyMovement3::s_Muerto)
      .add("flashing", &EnemyMovement3::flashing)
      .add("varCharacter", &EnemyMovement3::varCharacter);
}

void EnemyMovement3::first_frame() {
  // One path only: the first flag set, in this order.
  bool* flags[] = {&ZigZag, &Elevation, &Descend, &Recto};
  bool kept = false;
  for (bool* flag : flags) {
    // With Elevation and Recto both set, Elevation is reached first and kept, and Recto is
    // cleared. With none set, all stay false and the position is never changed.
    if (kept) *flag = false;
    kept = kept || *flag;
  }
  Player = find_object(engine(), known::kFirstHero);
  const SceneObject* hero = Player.get();
  // A hero at x 5 and an enemy at x 2 give +0.02; a missing hero, or one at the same x, gives
  // -0.02.
  valvel = hero != nullptr && hero->position().x > object().position().x ? kStep : -kStep;
  flashing = object().get<ParpadeoColor>();
  varCharacter = find(engine(), known::kControl);
}

void EnemyMovement3::every_frame() {
  SceneObject& self = object();
  // While time stands still the removal and death checks below wait too, not just the movement.
  if (time_stands_still(engine())) return;
  const Vec3 at = self.position();
  Y_this = at.y;
  // The step is per frame, so pace follows the frame rate: 0.02 at 60 frames a second is 1.2 units
  // a second.
  move = at.x + valvel;
  move2 = at.y + kStep;
  if (ZigZag || Recto) {
    // Both paths put z at 0, whatever depth the enemy was placed at.
    self.set_position({move, Y_this, 0.0f});
  } else if (Elevation || Descend) {
    self.set_position({move, move2, 0.0f});
  }
  if (const SceneObject* hero = Player.get()) {
    const float x = self.position().x;
    const float hx = hero->position().x;
    // The flag settles at false while the hero is at greater x and at true while he is at smaller
    // x. Once flipped, the condition fails, so the scale is mirrored once per crossing; at equal x
    // nothing turns.
    if ((x < hx && m_FacingRight) || (x > hx && !m_FacingRight)) {
      m_FacingRight = !m_FacingRight;
      Vec3 scale = self.local_scale();
      scale.x = -scale.x;
      self.set_local_scale(scale);
    }
  }
  // Returning here keeps an enemy removed at game over from also paying and counting as a kill in
  // the same frame.
  if (remove_at_game_over(self, explode_smoke)) return;
  // death_due clears `veces`, so the frames during kDyingTime go on drifting without paying again.
  if (death_due(Life, veces)) {
    handle_death(self, {.fx = FXEnemy.get(),
                        .sound = &s_Muerto,
                        .score = varCharacter.get(),
                        .points = points,
                        .leaves = {explode_smoke}});
  }
}

void EnemyMovement3::trigger_begin(const TriggerContact& c) {
  if (c.other != nullptr) apply_hits(kTriggerHits, *c.other, target(), engine());
}

void EnemyMovement3::contact_begin(const Contact& c) {
  if (c.other != nullptr) apply_hits(kContactHits, *c.other, target(), engine());
}

// Built anew for each contact: it holds the address of `Life` in this component and the current
// `points`, so it should not be kept beyond the call.
HitTarget EnemyMovement3::target() {
  return {.protection = shootTime,
          .interval = shotInterval,
          .life = &Life,
          .points = points,
          .score = varCharacter.get(),
          .fx = FXEnemy.get(),
          .hit_sound = &s_Damage,
          .flashing = flashing.get()};
}

}  // namespace torvund
