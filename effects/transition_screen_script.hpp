#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// The title card between stages: on its first frame it starts `StartScene`, which waits 4 s
// of game time and loads the scene after the active one in build order (`Cambio`, refreshed
// every frame with `MundoActual`). A card that stands last in the build order has no scene
// after it and goes back to the title screen at build index 0 instead of staying for good.
class TransitionScreenScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "TransitionScreenScript";
  static constexpr float kCardSeconds = 4.0f;

  int MundoActual = 0;
  int Cambio = 0;

  static void describe(FieldList<TransitionScreenScript>& f);

  void first_frame() override;
  void every_frame() override;

  Sequence StartScene();

 private:
  void refresh();
};

}  // namespace torvund
