/*
 * Sends trigger and solid contacts through one check, which activates the listed enemies for the
 * first hero.
 */
#include "enemies/enemy_wake_zone.hpp"

#include "game_kit/tags.hpp"

namespace torvund {

void EnemyWakeZone::describe(FieldList<EnemyWakeZone>& f) {
  f.add("enemies", &EnemyWakeZone::enemies).add("woken", &EnemyWakeZone::woken);
}

void EnemyWakeZone::trigger_begin(const TriggerContact& c) { wake(c.other); }

void EnemyWakeZone::contact_begin(const Contact& c) { wake(c.other); }

void EnemyWakeZone::wake(const SceneObject* other) {
  if (woken || !is_hero(other)) return;
  woken = true;
  for (const ObjectRef& e : enemies) {
    // A reference that yields no object is skipped, and the zone still counts as woken.
    if (SceneObject* o = e.get()) o->set_active(true);
  }
}

}  // namespace torvund
