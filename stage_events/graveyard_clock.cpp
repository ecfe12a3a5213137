/*
 * Shows the countdown's remaining time as minutes and seconds in its object's text, refreshed each
 * frame.
 */
#include "stage_events/graveyard_clock.hpp"

#include <cmath>
#include <cstdio>

#include "game_kit/ui_text.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/ui/text.hpp"
#include "stage_events/cronometer_graveyard.hpp"

namespace torvund {

void GraveyardClock::describe(FieldList<GraveyardClock>& f) { (void)f; }

// Rounds up, so zero shows only at the end: 65.3 gives 1:06. The small subtraction keeps a float
// just above 56 from showing 0:57.
std::string GraveyardClock::clock_text(float seconds) {
  const int whole = seconds > 0.0f ? static_cast<int>(std::ceil(seconds - 1e-4f)) : 0;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d:%02d", whole / 60, whole % 60);
  return buffer;
}

void GraveyardClock::every_frame() {
  const auto* countdown = find(engine(), known::kContador);
  if (countdown == nullptr) return;
  show_text(object().get<Text>(), clock_text(countdown->TiempoC));
}

}  // namespace torvund
