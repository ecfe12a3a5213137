#include "game_kit/hit_table.hpp"

#include "effects/parpadeo_color.hpp"
#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

int apply_hits(std::span<const HitRow> rows, SceneObject& other, const HitTarget& target, Engine& engine,
               const std::function<void(HitTurn)>& turn) {
  int acted = 0;
  for (const HitRow& row : rows) {
    if (!other.compare_tag(row.tag)) continue;
    // Read per row: an earlier row of the same contact may have started the protection.
    const float now = engine.time().time();
    if (row.gated && !target.protection.ready(now)) continue;
    if ((row.effects & kHitSound) != 0 && target.hit_sound != nullptr) play_once(target.fx, *target.hit_sound);
    if ((row.effects & kHitPoints) != 0) pay_points(target.score, target.points);
    if ((row.effects & kUseUp) != 0) engine.remove(&other);
    if (target.life != nullptr) *target.life += row.life;
    if ((row.effects & kHitTint) != 0 && target.flashing != nullptr) target.flashing->Damage();
    if ((row.effects & kProtect) != 0) target.protection.start(now, target.interval);
    if (row.then != HitTurn::none && turn) turn(row.then);
    ++acted;
  }
  return acted;
}

}  // namespace torvund
