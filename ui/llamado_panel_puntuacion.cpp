#include "ui/llamado_panel_puntuacion.hpp"

#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void LlamadoPanelPuntuacion::describe(FieldList<LlamadoPanelPuntuacion>& f) {
  f.add("panelVictoria", &LlamadoPanelPuntuacion::panelVictoria).add("canvas", &LlamadoPanelPuntuacion::canvas);
}

// The object goes only at the end of the frame, so contacts of the same step would each make
// a panel (and each would count and hand over the score) without the flag.
void LlamadoPanelPuntuacion::contact_begin(const Contact& contact) {
  if (called_ || !is_hero(contact.other)) return;
  called_ = true;
  // A panel outside every canvas is never drawn: without a canvas of its own it goes under
  // the stage's "Canvas".
  SceneObject* under = canvas.get();
  if (under == nullptr) under = find(engine(), known::kCanvas);
  engine().instantiate_under(panelVictoria, under);
  engine().remove(&object());
}

}  // namespace torvund
