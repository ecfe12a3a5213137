/*
 * Opens a lock on contact if the crystal count, polled each frame, is above zero. The contact
 * handler reads only the stored flag, and the opening runs as a timed sequence.
 */
#include "level/candado.hpp"

#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void Candado::describe(FieldList<Candado>& f) {
  f.add("CristalControl", &Candado::CristalControl)
      .add("SelCristal", &Candado::SelCristal)
      .add("HaveCristal", &Candado::HaveCristal)
      .add("Sound_lock", &Candado::Sound_lock)
      .add("FXOpen", &Candado::FXOpen);
}

void Candado::first_frame() {
  CristalControl = find_object(engine(), known::kTalismanes);
  SceneObject* talismanes = CristalControl.get();
  // Without the counter object this stays null, so HaveCristal stays false and the lock shut.
  SelCristal = talismanes != nullptr ? talismanes->get<CristalSystem>() : nullptr;
}

void Candado::every_frame() {
  const CristalSystem* crystals = SelCristal.get();
  HaveCristal = crystals != nullptr && crystals->PublicCristales > 0;
}

void Candado::contact_begin(const Contact& contact) {
  // Only the start of a contact is tested: a hero already touching when the count rises must touch
  // again.
  if (HaveCristal && is_hero(contact.other)) start(Desactivame());
}

Sequence Candado::Desactivame() {
  play_once(FXOpen, Sound_lock);
  co_await wait(kOpenSeconds);
  object().set_active(false);
}

}  // namespace torvund
