/*
 * Blinks a text widget from a sequence that starts on the first frame.
 */
#include "effects/flicking_text_effect.hpp"

namespace torvund {

void FlickingTextEffect::describe(FieldList<FlickingTextEffect>& f) {
  f.add("renderer", &FlickingTextEffect::renderer);
}

// 5 * (0.1 + 0.2) gives 1.5 s of blinking.
void FlickingTextEffect::first_frame() { start(Blink(5, 0.1f, 0.2f)); }

Sequence FlickingTextEffect::Blink(int nTimes, float timeOn, float timeOff) {
  while (nTimes > 0) {
    if (Text* t = renderer.get()) t->set_enabled(true);
    co_await wait(timeOn);
    // Fetched again after the wait, because the widget may have gone meanwhile; the timing runs on
    // without it.
    if (Text* t = renderer.get()) t->set_enabled(false);
    co_await wait(timeOff);
    --nTimes;
  }
  if (Text* t = renderer.get()) t->set_enabled(true);
}

}  // namespace torvund
