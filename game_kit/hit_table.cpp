/*
 * Runs a table of hit rows, in order, against one contact. Each row that matches the other
 * object's tag and passes its gate acts on whatever parts of the target are present. The target's
 * cool-downs are references or pointers to the kind's own fields, so a protection started here
 * blocks later rows of this call and later contacts too.
 */
#include "game_kit/hit_table.hpp"

#include "effects/parpadeo.hpp"
#include "effects/parpadeo_color.hpp"
#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_state/life_system.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

int apply_hits(std::span<const HitRow> rows, SceneObject& other, const HitTarget& target, Engine& engine,
               const std::function<void(HitTurn)>& turn, const HitReaction& react) {
  int acted = 0;
  for (const HitRow& row : rows) {
    if (!row.tag.empty() && !other.compare_tag(row.tag)) continue;
    // A row that asks for the second gate falls back to `protection` when the target has no
    // `protection2`, so it is still gated.
    Cooldown& cooldown = row.second_gate && target.protection2 != nullptr ? *target.protection2 : target.protection;
    // Read per row: an earlier row of the same contact may have started the protection.
    const float now = engine.time().time();
    if (row.gated && !cooldown.ready(now)) continue;
    if ((row.effects & kHitSound) != 0 && target.hit_sound != nullptr) play_once(target.fx, *target.hit_sound);
    if ((row.effects & kHitPoints) != 0) pay_points(target.score, target.points);
    if ((row.effects & kUseUp) != 0) engine.remove(&other);
    if (target.life != nullptr) *target.life += row.life;
    if (row.lives != 0 && target.lives != nullptr) target.lives->LostLife(row.lives);
    if ((row.effects & kHitTint) != 0 && target.flashing != nullptr) target.flashing->Damage();
    if ((row.effects & kBlink) != 0) {
      for (Parpadeo* blink : target.blinks) {
        if (blink != nullptr) blink->Damage();
      }
    }
    if ((row.effects & kPoisonTint) != 0 && target.flashing != nullptr) target.flashing->BlockPoison();
    if ((row.effects & kWaterTint) != 0 && target.flashing != nullptr) target.flashing->Sumergido();
    // With now at 10 and an interval of 0.5, gated rows on this cool-down are skipped until 10.5,
    // including those further down this table.
    if ((row.effects & kProtect) != 0) cooldown.start(now, target.interval);
    // Both callbacks come after the life change and the cool-down start, so they see the target as
    // the row left it.
    if (row.then != HitTurn::none && turn) turn(row.then);
    if (row.reaction != 0 && react) react(row.reaction, other);
    ++acted;
  }
  return acted;
}

}  // namespace torvund
