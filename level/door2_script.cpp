/*
 * Takes the hero to the following scene once he touches the door: every_frame keeps the target
 * index current, and the contact handler starts the delayed load.
 */
#include "level/door2_script.hpp"

#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void Door2Script::describe(FieldList<Door2Script>& f) {
  describe_exit(f);
  f.add("MundoActual", &Door2Script::MundoActual).add("Cambio", &Door2Script::Cambio);
}

void Door2Script::every_frame() {
  MundoActual = engine().scenes().active_index();
  Cambio = MundoActual + 1;
}

void Door2Script::contact_begin(const Contact& contact) {
  if (!is_player(contact.other) || !S1) return;
  freeze_hero();
  leave(CambioScena());
}

Sequence Door2Script::CambioScena() {
  co_await wait(kLeaveSeconds);
  // Cambio is read after the wait, not at the touch.
  engine().scenes().load(Cambio);
}

}  // namespace torvund
