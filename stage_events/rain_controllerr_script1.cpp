/*
 * Resolves the marker once in first_frame and has every_frame act on the stored reference, so a
 * value loaded into the described field is overwritten first.
 */
#include "stage_events/rain_controllerr_script1.hpp"

#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void RainControllerrScript1::describe(FieldList<RainControllerrScript1>& f) {
  f.add("RainStoper", &RainControllerrScript1::RainStoper);
}

void RainControllerrScript1::first_frame() { RainStoper = find(engine(), known::kRainStoper); }

void RainControllerrScript1::every_frame() {
  if (RainStoper.get() != nullptr) object().set_active(false);
}

}  // namespace torvund
