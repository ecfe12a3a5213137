#include "level/candado.hpp"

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
  CristalControl = engine().find("Talismanes");
  SceneObject* talismanes = CristalControl.get();
  SelCristal = talismanes != nullptr ? talismanes->get<CristalSystem>() : nullptr;
}

void Candado::every_frame() {
  const CristalSystem* crystals = SelCristal.get();
  HaveCristal = crystals != nullptr && crystals->PublicCristales > 0;
}

void Candado::contact_begin(const Contact& contact) {
  if (HaveCristal && contact.other != nullptr && contact.other->compare_tag("Player")) start(Desactivame());
}

Sequence Candado::Desactivame() {
  if (AudioSource* source = FXOpen.get()) {
    source->loop = false;
    source->play(Sound_lock);
  }
  co_await wait(kOpenSeconds);
  object().set_active(false);
}

}  // namespace torvund
