/*
 * Turns the player's touch into a delayed scene change, with contact_begin handing the CambioScena
 * sequence to leave().
 */
#include "level/alternative_doors.hpp"

#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void AlternativeDoors::describe(FieldList<AlternativeDoors>& f) {
  describe_exit(f);
  f.add("Cambio", &AlternativeDoors::Cambio);
}

void AlternativeDoors::contact_begin(const Contact& contact) {
  if (!is_player(contact.other)) return;
  freeze_hero();
  if (S1) leave(CambioScena());
}

Sequence AlternativeDoors::CambioScena() {
  // `Cambio` is read after the wait, so the name it holds then decides.
  co_await wait(kLeaveSeconds);
  engine().scenes().load(Cambio);
}

}  // namespace torvund
