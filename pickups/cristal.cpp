/*
 * Handles a crystal pickup: one hero contact closes the secret floor, plays the sound, updates the
 * crystal count, pays points and schedules removal. The system and controller are looked up on the
 * first frame.
 */
#include "pickups/cristal.hpp"

#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"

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
  CristalSys = find(engine(), known::kTalismanes);
  varCharacter = find(engine(), known::kControl);
}

void Cristal::trigger_begin(const TriggerContact& contact) {
  if (!is_hero(contact.other)) return;
  ControlGeneralJuego::secretFloor = false;
  play_once(FXItem.get(), s_Item);
  if (CristalSystem* system = CristalSys.get()) {
    // Must be set before the selector runs, since that copies it into the count: with `Cristales`
    // 2, a count of 0 or 1 becomes 2.
    system->addCristal = Cristales;
    system->CristalSelector();
  }
  pay_points(varCharacter.get(), points);
  engine().remove(&object(), kRemovalDelay);
}

}  // namespace torvund
