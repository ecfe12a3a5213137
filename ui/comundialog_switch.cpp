#include "ui/comundialog_switch.hpp"

#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"
#include "ui/dialog_panel.hpp"

namespace torvund {

void Comundialog_switch::describe(FieldList<Comundialog_switch>& f) {
  f.add("dialog_npc", &Comundialog_switch::dialog_npc);
}

void Comundialog_switch::first_frame() { canvas = find(engine(), known::kCanvas); }

void Comundialog_switch::trigger_begin(const TriggerContact& c) {
  Engine& e = engine();
  if (!is_hero(c.other) || veces != 1 || !may_open_dialog(e)) return;
  // A hero standing in the volume from the start is seen before the first frame.
  if (canvas.get() == nullptr) canvas = find(e, known::kCanvas);
  if (open_dialog(e, dialog_npc, canvas.get()) == nullptr) return;
  veces = 0;
  e.remove(&object());
}

}  // namespace torvund
