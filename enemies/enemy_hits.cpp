/*
 * Runs a hit table against one contact: rows whose tag matches the other object act in table
 * order, so several can answer the same contact, and a row's turn is handed to the caller through
 * `turn`.
 */
#include "enemies/enemy_hits.hpp"

#include "enemies/enemy_rewards.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void apply_hits(std::span<const HitRow> rows, SceneObject& other, const HitTarget& target, Engine& engine,
                const std::function<void(HitTurn)>& turn) {
  for (const HitRow& row : rows) {
    if (!other.compare_tag(row.tag)) continue;
    // Read per row: an earlier row of the same contact may have started the protection.
    const float now = engine.time().time();
    // A gated row inside the protection is skipped whole, its turn and the use-up of the other
    // object included; a contact at exactly the end time counts.
    if (row.gated && now < target.protected_until) continue;
    if ((row.effects & kHitSound) != 0) play_once(target.fx, target.hit_sound);
    if ((row.effects & kHitPoints) != 0) pay_points(target.score, target.points);
    if ((row.effects & kUseUp) != 0) engine.remove(&other);
    target.life += row.life;
    if ((row.effects & kHitTint) != 0 && target.flashing != nullptr) target.flashing->Damage();
    if ((row.effects & kProtect) != 0) target.protected_until = now + target.protection;
    if (row.then != HitTurn::none) turn(row.then);
  }
}

}  // namespace torvund
