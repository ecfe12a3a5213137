#pragma once

#include <string_view>

#include "game_state/control_ost.hpp"
#include "game_state/life_system.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// The graveyard's night: `TiempoC` seconds of play to survive. Once they are gone `finish`
// is raised (every ghost dies on it) and, 5 s later, EndRoad plays the victory music and
// opens the victory panel under the canvas.
class CronometerGraveyard : public Component {
 public:
  static constexpr std::string_view kTypeName = "CronometerGraveyard";
  static constexpr float kPanelDelay = 5.0f;

  float TiempoC = 56.0f;
  bool finish = false;
  bool veces = true;
  TemplateRef ScreenVictory;
  ObjectRef canvas;
  Ref<LifeSystem> c_LifeSystem;
  Ref<ControlOST> MusicScript;

  CronometerGraveyard();
  static void describe(FieldList<CronometerGraveyard>& f);

  void first_frame() override;
  void every_frame() override;

  void EndRoad();

 private:
  // The seconds left, counted in double so that 56 s of 1/60 s frames end on the 3360th
  // frame of play and not one frame late from float rounding; TiempoC shows it.
  double left_ = 0.0;
  float shown_ = 0.0f;  // what we last wrote to TiempoC; anything else was set from outside
};

}  // namespace torvund
