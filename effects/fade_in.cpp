#include "effects/fade_in.hpp"

#include <algorithm>

#include "platform/scene/scene_object.hpp"
#include "platform/ui/canvas_group.hpp"

namespace torvund {

void FadeIn::describe(FieldList<FadeIn>& f) { f.add("fadeValue", &FadeIn::fadeValue); }

FadeIn::FadeIn() {
  define_operation("fadeINI", [this] { start(fadeINI()); });
  define_operation("fadeOUT", [this] { start(fadeOUT()); });
}

void FadeIn::first_frame() { start(fadeINI()); }

void FadeIn::every_frame() { show(); }

void FadeIn::show() {
  fadeValue = std::clamp(fadeValue, 0.0f, 1.0f);
  if (auto* group = object().get<CanvasGroup>()) group->alpha = fadeValue;
}

// The steps are written in float and compared against 0 and 1 as they are; the sixth step of
// fadeINI (from a remainder of about 3e-8) is part of the look and timing of a scene start.
Sequence FadeIn::fadeINI() {
  while (fadeValue > 0.0f) {
    co_await wait(0.5f);
    fadeValue -= 0.2f;
  }
}

Sequence FadeIn::fadeOUT() {
  while (fadeValue < 1.0f) {
    co_await wait(0.5f);
    fadeValue += 0.2f;
  }
}

}  // namespace torvund
