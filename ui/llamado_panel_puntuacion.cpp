#include "ui/llamado_panel_puntuacion.hpp"

#include "platform/runtime/engine.hpp"

namespace torvund {

void LlamadoPanelPuntuacion::describe(FieldList<LlamadoPanelPuntuacion>& f) {
  f.add("panelVictoria", &LlamadoPanelPuntuacion::panelVictoria).add("canvas", &LlamadoPanelPuntuacion::canvas);
}

// The object goes only at the end of the frame, so contacts of the same step would each make
// a panel (and each would count and hand over the score) without the flag.
void LlamadoPanelPuntuacion::contact_begin(const Contact& contact) {
  if (called_ || contact.other == nullptr || !contact.other->compare_tag("Player")) return;
  called_ = true;
  engine().instantiate_under(panelVictoria, canvas.get());
  engine().remove(&object());
}

}  // namespace torvund
