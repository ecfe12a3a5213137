/*
 * Opens a dialogue when a hero makes contact and later ends the character. `veces` ties the two
 * together: opening the panel or dying sets it to 0, which shuts out further talks.
 */
#include "enemies/npc_movement.hpp"

#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"
#include "ui/dialog_panel.hpp"

namespace torvund {

void NPCMovement::describe(FieldList<NPCMovement>& f) {
  f.add("canvas", &NPCMovement::canvas)
      .add("dialog_npc", &NPCMovement::dialog_npc)
      .add("flashing", &NPCMovement::flashing)
      .add("veces", &NPCMovement::veces);
}

NPCMovement::NPCMovement() {
  define_operation("Die", [this] { Die(); });
}

void NPCMovement::first_frame() { canvas = find(engine(), known::kCanvas); }

void NPCMovement::contact_begin(const Contact& c) {
  Engine& e = engine();
  if (!is_hero(c.other) || veces != 1 || !may_open_dialog(e)) return;
  // A hero touching it from the start is seen before the first frame.
  if (canvas.get() == nullptr) canvas = find(e, known::kCanvas);
  // `veces` is spent only when a panel really opened, so a failed opening leaves the talk for a
  // later contact.
  if (open_dialog(e, dialog_npc, canvas.get()) != nullptr) veces = 0;
}

void NPCMovement::Die() {
  veces = 0;
  if (Parpadeo* blink = flashing.get()) blink->start(blink->Flash(kBlinks, 0.0f, kBlinkStep));
  // The delay has to cover the whole blink; a shorter one would cut it off.
  engine().remove(&object(), kRemoveAfter);
}

}  // namespace torvund
