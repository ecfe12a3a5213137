/*
 * Calls ContinueGift on the control component when a hero enters, then plays the item's sound. The
 * sound does not depend on the call: it is played even if no control component was found.
 */
#include "hero/item_continues.hpp"

#include "hero/pickup_support.hpp"

namespace torvund {

void ItemContinues::describe(FieldList<ItemContinues>& f) {
  f.add("ContinuesNum", &ItemContinues::ContinuesNum)
      .add("s_Item", &ItemContinues::s_Item)
      .add("FXItem", &ItemContinues::FXItem);
}

void ItemContinues::first_frame() { ContinuesNum = pickups::component_named<ControlGeneralJuego>(engine(), "Control"); }

void ItemContinues::trigger_begin(const TriggerContact& contact) {
  if (!pickups::is_hero(contact.other)) return;
  if (ControlGeneralJuego* control = ContinuesNum.get()) control->ContinueGift();
  pickups::play_once(FXItem.get(), s_Item);
}

}  // namespace torvund
