/*
 * Handles a tool pickup: a hero's entry plays the sound, stores the tool number in the shared
 * system, pays points and removes the object. Both receivers are looked up on the first frame.
 */
#include "pickups/magic_objects.hpp"

#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"

namespace torvund {

void MagicObjects::describe(FieldList<MagicObjects>& f) {
  f.add("ToolNumber", &MagicObjects::ToolNumber)
      .add("points", &MagicObjects::points)
      .add("Sound_Object", &MagicObjects::Sound_Object)
      .add("FXMagic", &MagicObjects::FXMagic)
      .add("MOSys", &MagicObjects::MOSys)
      .add("varCharacter", &MagicObjects::varCharacter);
}

void MagicObjects::first_frame() {
  MOSys = find(engine(), known::kMagicObjects);
  varCharacter = find(engine(), known::kControl);
}

void MagicObjects::trigger_begin(const TriggerContact& contact) {
  if (!is_hero(contact.other)) return;
  play_once(FXMagic.get(), Sound_Object);
  // Overwrites the previous selection, so the last tool picked up is the one the system sees.
  if (MagicObjectsSystem* system = MOSys.get()) system->ToolSel = ToolNumber;
  pay_points(varCharacter.get(), points);
  engine().remove(&object());
}

}  // namespace torvund
