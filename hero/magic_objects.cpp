/*
 * A pickup that selects a tool and awards points when a hero enters, then removes its object. Both
 * receiving components are looked up by object name on the first frame, and one that was not found
 * is skipped.
 */
#include "hero/magic_objects.hpp"

#include "hero/pickup_support.hpp"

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
  MOSys = pickups::component_named<MagicObjectsSystem>(engine(), "MagicObjectSystem");
  varCharacter = pickups::component_named<ControlGeneralJuego>(engine(), "Control");
}

void MagicObjects::trigger_begin(const TriggerContact& contact) {
  if (!pickups::is_hero(contact.other)) return;
  pickups::play_once(FXMagic.get(), Sound_Object);
  // No call follows, unlike with the points below, so whatever reacts to ToolSel has to read it.
  if (MagicObjectsSystem* system = MOSys.get()) system->ToolSel = ToolNumber;
  if (ControlGeneralJuego* control = varCharacter.get()) {
    control->points = points;
    control->AddPoints();
  }
  engine().remove(&object());
}

}  // namespace torvund
