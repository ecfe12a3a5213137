/*
 * Drives a shot through the push and expiry shared with the right-going one; only the sign of the
 * force differs.
 */
#include "hero/power_script_izquierda.hpp"

#include "hero/power_script_derecha.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void PowerScriptizquierda::describe(FieldList<PowerScriptizquierda>& f) {
  f.add("speed", &PowerScriptizquierda::speed);
}

void PowerScriptizquierda::first_frame() {
  // The field itself flips, so 100 reads as -100 from here on.
  speed = -speed;
  push_shot(object(), speed);
}

void PowerScriptizquierda::every_frame() { expire_shot(object()); }

void PowerScriptizquierda::became_invisible() { engine().remove(&object()); }

}  // namespace torvund
