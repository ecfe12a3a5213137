/*
 * Keeps a crystal count shared by all instances and shows it as a sprite. A pickup writes
 * `addCristal` and calls the selector; the next frame update publishes the count and draws it.
 */
#include "pickups/cristal_system.hpp"

#include "game_kit/ui_text.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
void CristalSystem::describe(FieldList<CristalSystem>& f) {
  f.add("PublicCristales", &CristalSystem::PublicCristales)
      .add("addCristal", &CristalSystem::addCristal)
      .add("Cristal0", &CristalSystem::Cristal0)
      .add("Cristal1", &CristalSystem::Cristal1)
      .add("Cristal2", &CristalSystem::Cristal2)
      .add("Cristal3", &CristalSystem::Cristal3);
}

CristalSystem::CristalSystem() {
  define_operation("CristalSelector", [this] { CristalSelector(); });
}

void CristalSystem::every_frame() {
  // Copied before the victory check below, so a count of 3 is still published and shown on the
  // frame that empties it, and 0 follows on the next.
  PublicCristales = Cristales;
  switch (Cristales) {
    case 1: show(Cristal1); break;
    case 2: show(Cristal2); break;
    case 3: show(Cristal3); break;
    default: show(Cristal0); break;
  }
  // The tally closes the stage: its crystals were for that stage's locks only.
  if (exists(engine(), known::kVictoryPanel)) Cristales = 0;
}

void CristalSystem::CristalSelector() { Cristales = addCristal; }

void CristalSystem::show(const SpriteName& sprite) { show_sprite(object(), sprite); }

}  // namespace torvund
