/*
 * Looks the marker up once, tests it every frame to switch the object off, and separately offers
 * the thunder sound as a named operation.
 */
#include "stage_events/relampagos.hpp"

#include "game_kit/sound.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void Relampagos::describe(FieldList<Relampagos>& f) {
  f.add("RainStoper", &Relampagos::RainStoper)
      .add("Audio_Relampago", &Relampagos::Audio_Relampago)
      .add("FXSource", &Relampagos::FXSource);
}

Relampagos::Relampagos() {
  // The animation reaches the method through this text, so renaming one side alone breaks the
  // call.
  define_operation("Relamp", [this] { Relamp(); });
}

void Relampagos::first_frame() { RainStoper = find(engine(), known::kRainStoper); }

void Relampagos::every_frame() {
  if (RainStoper.get() != nullptr) object().set_active(false);
}

void Relampagos::Relamp() { play_once(FXSource, Audio_Relampago); }

}  // namespace torvund
