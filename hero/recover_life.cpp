/*
 * Gives the hero `revive` lives on a touch, whether solid or trigger, since both callbacks end in
 * take(). The life counter is looked up once, at creation, and kept for that moment.
 */
#include "hero/recover_life.hpp"

#include "hero/pickup_support.hpp"

namespace torvund {
namespace {
constexpr float kRemovalDelay = 0.2f;
}  // namespace

void RecoverLife::describe(FieldList<RecoverLife>& f) {
  f.add("revive", &RecoverLife::revive)
      .add("s_Item", &RecoverLife::s_Item)
      .add("FXItem", &RecoverLife::FXItem)
      .add("lifeCharacter", &RecoverLife::lifeCharacter);
}

void RecoverLife::created() { lifeCharacter = pickups::component_named<LifeSystem>(engine(), "Heart_Torvund"); }

void RecoverLife::contact_begin(const Contact& contact) {
  if (pickups::is_hero(contact.other)) take();
}

void RecoverLife::trigger_begin(const TriggerContact& contact) {
  if (pickups::is_hero(contact.other)) take();
}

void RecoverLife::take() {
  pickups::play_once(FXItem.get(), s_Item);
  if (LifeSystem* lives = lifeCharacter.get()) lives->RecoverLife(revive);
  // Reached also when no life counter was found: the pickup still sounds and goes.
  engine().remove(&object(), kRemovalDelay);
}

}  // namespace torvund
