#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// The full-screen overlay of "FadeInScreen": `fadeValue` is the opacity of the object's own
// CanvasGroup, 0 (scene visible) to 1 (scene covered), clamped into 0..1 and shown every frame.
//
// A scene starts covered: the first frame starts `fadeINI`, which takes 0.2 off every 0.5 s
// while the value is above 0. Doors, exits and the victory screen cover the screen with
// `fadeOUT` (+0.2 every 0.5 s while below 1), either directly
//     fade->start(fade->fadeOUT());
// or by name
//     fade->call_operation("fadeOUT");
// Nothing keeps the two apart: run together, each step of one cancels a step of the other.
// The arithmetic is single precision on purpose: from 1, five steps of fadeINI leave a tiny
// remainder above 0, so a sixth follows and the sequence ends at 3.0 s.
class FadeIn : public Component {
 public:
  static constexpr std::string_view kTypeName = "FadeIn";

  float fadeValue = 1.0f;

  static void describe(FieldList<FadeIn>& f);
  FadeIn();

  void first_frame() override;
  void every_frame() override;

  Sequence fadeINI();
  Sequence fadeOUT();

 private:
  // Clamps `fadeValue` and shows it on the group.
  void show();
};

}  // namespace torvund
