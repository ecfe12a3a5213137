#include "level/entrada_mausoleo.hpp"

#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void EntradaMausoleo::describe(FieldList<EntradaMausoleo>& f) {
  describe_exit(f);
  f.add("Cambio", &EntradaMausoleo::Cambio)
      .add("Control", &EntradaMausoleo::Control)
      .add("C_Script", &EntradaMausoleo::C_Script);
}

void EntradaMausoleo::first_frame() {
  SceneExit::first_frame();
  Control = find_object(engine(), known::kControl);
  SceneObject* control = Control.get();
  C_Script = control != nullptr ? control->get<ControlGeneralJuego>() : nullptr;
}

// The step the hero comes in counts as occupied too.
void EntradaMausoleo::trigger_begin(const TriggerContact& contact) { occupied(contact); }

void EntradaMausoleo::trigger_stay(const TriggerContact& contact) { occupied(contact); }

void EntradaMausoleo::occupied(const TriggerContact& contact) {
  const ControlGeneralJuego* control = C_Script.get();
  if (!is_player(contact.other) || control == nullptr || control->publicsecretFloor) return;
  if (!(engine().input().device_axis(kAxis) > kPushedAbove)) return;
  freeze_hero();
  leave(CambioScena());
}

Sequence EntradaMausoleo::CambioScena() {
  co_await wait(kLeaveSeconds);
  engine().scenes().load(Cambio);
}

}  // namespace torvund
