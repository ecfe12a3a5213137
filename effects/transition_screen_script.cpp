#include "effects/transition_screen_script.hpp"

#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void TransitionScreenScript::describe(FieldList<TransitionScreenScript>& f) {
  f.add("MundoActual", &TransitionScreenScript::MundoActual).add("Cambio", &TransitionScreenScript::Cambio);
}

void TransitionScreenScript::first_frame() {
  // The sequence reads Cambio when it loads: have it right from the first frame.
  refresh();
  start(StartScene());
}

void TransitionScreenScript::every_frame() { refresh(); }

void TransitionScreenScript::refresh() {
  MundoActual = engine().scenes().active_index();
  Cambio = MundoActual + 1;
}

Sequence TransitionScreenScript::StartScene() {
  co_await wait(kCardSeconds);
  Scenes& scenes = engine().scenes();
  if (scenes.count() == 0) co_return;
  // Past the end of the build order there is nothing to go on to: back to the title.
  scenes.load(Cambio >= 0 && Cambio < scenes.count() ? Cambio : 0);
}

}  // namespace torvund
