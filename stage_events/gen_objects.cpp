/*
 * Spawns a randomly picked template at random intervals until the countdown finishes. The pick for
 * the next copy is made right after the current one, so selected always names what comes next.
 */
#include "stage_events/gen_objects.hpp"

#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"
#include "stage_events/cronometer_graveyard.hpp"
#include "stage_events/generator_kit.hpp"

namespace torvund {

void GenObjects::describe(FieldList<GenObjects>& f) {
  f.add("Tipo1", &GenObjects::Tipo1)
      .add("Tipo2", &GenObjects::Tipo2)
      .add("Tipo3", &GenObjects::Tipo3)
      .add("IntervalMin", &GenObjects::IntervalMin)
      .add("IntervalMax", &GenObjects::IntervalMax)
      .add("selected", &GenObjects::selected)
      .add("shotInterval", &GenObjects::shotInterval)
      .add("shootTime", &GenObjects::shootTime)
      .add("c_LifeSystem", &GenObjects::c_LifeSystem);
}

void GenObjects::first_frame() {
  selected = engine().random().range_int(0, 3);
  shotInterval = engine().random().range_float(IntervalMin, IntervalMax);
  c_LifeSystem = find(engine(), known::kHeart);
}

const TemplateRef& GenObjects::chosen() const {
  switch (selected) {
    case 1: return Tipo2;
    case 2: return Tipo3;
    // Any value other than 1 or 2 falls back to the first template, so the switch always yields a
    // valid reference.
    default: return Tipo1;
  }
}

void GenObjects::every_frame() {
  // Once the night is over nothing more is brought in; this frame still runs to its end.
  const auto* countdown = find(engine(), known::kContador);
  if (countdown != nullptr && countdown->finish) engine().remove(&object());

  const LifeSystem* lives = c_LifeSystem.get();
  const bool dead = lives != nullptr && lives->Dead;
  const float now = engine().time().time();
  // While the hero is dead the cooldown is neither checked off nor restarted.
  if (!shootTime.ready(now) || dead) return;
  copy_here(engine(), chosen(), object());
  selected = engine().random().range_int(0, 3);
  shotInterval = engine().random().range_float(IntervalMin, IntervalMax);
  // The new interval is drawn before the cooldown starts, so it sets the gap that follows this
  // copy; with the default bounds that is between 5 and 7 s.
  shootTime.start(now, shotInterval);
}

}  // namespace torvund
