#include "game_state/test_script.hpp"

#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void TestScript::every_frame() {
  MundoActual = engine().scenes().active_index();
  Cambio = MundoActual + 1;
}

void TestScript::contact_begin(const Contact& contact) {
  if (contact.other != nullptr && contact.other->compare_tag("Player")) engine().scenes().load(Cambio);
}

}  // namespace torvund
