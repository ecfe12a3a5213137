#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// A right-going magic shot: one push along the shot's own right axis on its first frame
// (the rotation it was copied with), then it lives at most 1 s and goes at once when no
// camera sees it any more. The body's mass and drag, with `speed`, set how fast it flies.
class PowerScriptderecha : public Component {
 public:
  static constexpr std::string_view kTypeName = "PowerScriptderecha";

  float speed = 100.0f;  // the force of the one push

  static void describe(FieldList<PowerScriptderecha>& f);

  void first_frame() override;
  void every_frame() override;
  void became_invisible() override;
};

// What both shot directions do: a force of `force` along the object's right axis on its
// body, for the next physics step (no body: nothing).
void push_shot(SceneObject& shot, float force);
// Removal 1 s from now; asked every frame, the earliest request stands, so the shot goes
// 1 s after its first frame.
void expire_shot(SceneObject& shot);

}  // namespace torvund
