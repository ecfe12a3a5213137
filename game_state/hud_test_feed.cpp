/*
 * Feeds the display from a coroutine started on the first frame: it waits, stops if the hero is
 * dead, and otherwise runs one tick against the score and life components, looked up afresh each
 * time.
 */
#include "game_state/hud_test_feed.hpp"

#include "game_kit/well_known.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

// The period is tested first, so 0 never reaches the modulo. With period 3, ticks 3 and 6 match.
bool every(int n, int period) { return period > 0 && n % period == 0; }

}  // namespace

void HudTestFeed::describe(FieldList<HudTestFeed>& f) {
  f.add("interval", &HudTestFeed::interval)
      .add("points", &HudTestFeed::points)
      .add("spell", &HudTestFeed::spell)
      .add("soulEvery", &HudTestFeed::soul_every)
      .add("damage", &HudTestFeed::damage)
      .add("damageEvery", &HudTestFeed::damage_every)
      .add("ticks", &HudTestFeed::ticks);
}

void HudTestFeed::first_frame() { start(feed()); }

Sequence HudTestFeed::feed() {
  for (;;) {
    co_await wait(interval);
    const LifeSystem* lives = find(engine(), known::kHeart);
    if (lives != nullptr && lives->Dead) co_return;
    tick();
  }
}

void HudTestFeed::tick() {
  Engine& e = engine();
  ++ticks;
  if (auto* control = find(e, known::kControl)) {
    if (points != 0) {
      // AddPoints takes its amount from this field, so it is set first.
      control->points = points;
      control->AddPoints();
    }
    Bar* bar = control->BarSpell.get();
    if (spell > 0.0f && bar != nullptr && !control->cargaSpell) bar->set_fill(bar->shown_fill() - spell);
    if (every(ticks, soul_every)) control->Sum_souls();
  }
  if (every(ticks, damage_every)) {
    // LostLife ignores hits inside its own cooldown, so a short interval can lose some.
    if (auto* lives = find(e, known::kHeart)) lives->LostLife(damage);
  }
}

}  // namespace torvund
