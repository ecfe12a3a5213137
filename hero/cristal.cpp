/*
 * A pickup that feeds two systems, both looked up by object name on the first frame. When a hero
 * enters, it fills a field of each system and then calls a method on it, so the assignment has to
 * stay ahead of its call. A system that was not found is skipped, and the crystal is still
 * removed.
 */
#include "hero/cristal.hpp"

#include "hero/pickup_support.hpp"

namespace torvund {
namespace {
constexpr float kRemovalDelay = 0.2f;
}  // namespace

void Cristal::describe(FieldList<Cristal>& f) {
  f.add("Cristales", &Cristal::Cristales)
      .add("points", &Cristal::points)
      .add("s_Item", &Cristal::s_Item)
      .add("FXItem", &Cristal::FXItem)
      .add("CristalSys", &Cristal::CristalSys)
      .add("varCharacter", &Cristal::varCharacter);
}

void Cristal::first_frame() {
  CristalSys = pickups::component_named<CristalSystem>(engine(), "Talismanes");
  varCharacter = pickups::component_named<ControlGeneralJuego>(engine(), "Control");
}

void Cristal::trigger_begin(const TriggerContact& contact) {
  if (!pickups::is_hero(contact.other)) return;
  // A static flag, so one crystal clears it game-wide, whether or not the systems below were
  // found.
  ControlGeneralJuego::secretFloor = false;
  pickups::play_once(FXItem.get(), s_Item);
  if (CristalSystem* system = CristalSys.get()) {
    system->addCristal = Cristales;
    system->CristalSelector();
  }
  if (ControlGeneralJuego* control = varCharacter.get()) {
    control->points = points;
    control->AddPoints();
  }
  engine().remove(&object(), kRemovalDelay);
}

}  // namespace torvund
