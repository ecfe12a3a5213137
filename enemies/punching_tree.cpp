/*
 * Runs a sequence that spawns copies of a template at random intervals.
 */
#include "enemies/punching_tree.hpp"

#include "platform/runtime/engine.hpp"

namespace torvund {

void PunchingTree::describe(FieldList<PunchingTree>& f) {
  f.add("Punch", &PunchingTree::Punch).add("TimerAttack", &PunchingTree::TimerAttack);
}

void PunchingTree::first_frame() { start(punch()); }

Sequence PunchingTree::punch() {
  // `TimerAttack` works as a switch, not a countdown: the loop never lowers it and tests it again
  // only after each wait.
  while (TimerAttack > 0.0f) {
    engine().instantiate(Punch, object().position(), object().rotation());
    co_await wait(engine().random().range_float(kShortest, kLongest));
  }
}

}  // namespace torvund
