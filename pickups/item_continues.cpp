/*
 * Gives a continue and plays a sound whenever a hero enters, using the controller found on the
 * first frame.
 */
#include "pickups/item_continues.hpp"

#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"

namespace torvund {

void ItemContinues::describe(FieldList<ItemContinues>& f) {
  f.add("ContinuesNum", &ItemContinues::ContinuesNum)
      .add("s_Item", &ItemContinues::s_Item)
      .add("FXItem", &ItemContinues::FXItem);
}

void ItemContinues::first_frame() { ContinuesNum = find(engine(), known::kControl); }

void ItemContinues::trigger_begin(const TriggerContact& contact) {
  if (!is_hero(contact.other)) return;
  // Without a controller no continue is given, but the sound still plays.
  if (ControlGeneralJuego* control = ContinuesNum.get()) control->ContinueGift();
  play_once(FXItem.get(), s_Item);
}

}  // namespace torvund
