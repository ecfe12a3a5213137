/*
 * Recomputes the next scene's index each frame; a hero's contact then loads whichever index was
 * stored last.
 */
#include "game_state/test_script.hpp"

#include "game_kit/tags.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void TestScript::every_frame() {
  MundoActual = engine().scenes().active_index();
  Cambio = MundoActual + 1;
}

void TestScript::contact_begin(const Contact& contact) {
  if (is_hero(contact.other)) engine().scenes().load(Cambio);
}

}  // namespace torvund
