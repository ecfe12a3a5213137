/*
 * Filters solid contacts by tag, then plays a sound, spawns two effects and schedules the object's
 * removal.
 */
#include "enemies/explosion_impact.hpp"

#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void ExplosionImpact::describe(FieldList<ExplosionImpact>& f) {
  f.add("explotion_FX", &ExplosionImpact::explotion_FX)
      .add("AlternativeObject", &ExplosionImpact::AlternativeObject)
      .add("s_Explode", &ExplosionImpact::s_Explode)
      .add("FXEnemy", &ExplosionImpact::FXEnemy);
}

void ExplosionImpact::contact_begin(const Contact& c) {
  const SceneObject* other = c.other;
  if (other == nullptr) return;
  // One matching tag is enough to go on; an object with none of the four ends here, before any
  // sound or copy.
  if (!other->compare_tag(tags::kSuelo) && !other->compare_tag(tags::kEnemy) &&
      !other->compare_tag(tags::kSoftDamage2) && !other->compare_tag(tags::kPlayer)) {
    return;
  }
  SceneObject& self = object();
  play_once(FXEnemy.get(), s_Explode);
  const Vec3 at = self.position();
  const Quat turned = self.rotation();
  engine().instantiate(explotion_FX, at, turned);
  engine().instantiate(AlternativeObject, at, turned);
  // A further contact during the delay asks again, but the first request stands, so the removal is
  // not put off.
  engine().remove(&self, kRemoveDelay);
}

}  // namespace torvund
