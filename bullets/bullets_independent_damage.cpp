/*
 * Carries a touch by the player to the life system, which is looked up once on the first frame,
 * and then removes the projectile.
 */
#include "bullets/bullets_independent_damage.hpp"

#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void BulletsIndependentDamage::describe(FieldList<BulletsIndependentDamage>& f) {
  f.add("restLife", &BulletsIndependentDamage::restLife)
      .add("shotInterval", &BulletsIndependentDamage::shotInterval)
      .add("shootTime", &BulletsIndependentDamage::shootTime)
      .add("varVidas", &BulletsIndependentDamage::varVidas);
}

void BulletsIndependentDamage::first_frame() { varVidas = find(engine(), known::kHeart); }

void BulletsIndependentDamage::contact_begin(const Contact& c) {
  if (c.other == nullptr || !c.other->compare_tag(tags::kPlayer)) return;
  const float now = engine().time().time();
  // The cooldown is this projectile's own, so it holds back only a repeated contact of the same
  // one: within shotInterval that costs no further lives.
  if (shootTime.ready(now)) {
    // Without a life system no life is lost, yet the projectile still goes.
    if (LifeSystem* lives = varVidas.get()) lives->LostLife(restLife);
    shootTime.start(now, shotInterval);
  }
  engine().remove(&object());
}

}  // namespace torvund
