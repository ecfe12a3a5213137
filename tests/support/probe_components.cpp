/*
 * Ties the test component's field names to the members that hold them.
 */
#include "tests/support/probe_components.hpp"

namespace torvund::testing {

// The hooks are not listed here, so they can only be set from code.
void Probe::describe(FieldList<Probe>& f) {
  f.add("label", &Probe::label)
      .add("number", &Probe::number)
      .add("speed", &Probe::speed)
      .add("flag", &Probe::flag)
      .add("target", &Probe::target)
      .add("buddy", &Probe::buddy)
      .add("spawn", &Probe::spawn)
      .add("mask", &Probe::mask)
      .add("numbers", &Probe::numbers);
}

}  // namespace torvund::testing
