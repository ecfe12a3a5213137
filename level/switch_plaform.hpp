#pragma once

#include <string_view>

#include "game_state/control_general_juego.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A secret-floor platform: drawn and solid exactly while the secret floor is open. Every
// frame it copies `publicsecretFloor` of the ControlGeneralJuego on "Control" (looked up on
// the first frame) into `H_object` and switches its object's SpriteRenderer and BoxCollider
// with it. Content starts both disabled, so that it is not solid before its first frame
// either. Without "Control" it does nothing.
class SwitchPlaform : public Component {
 public:
  static constexpr std::string_view kTypeName = "SwitchPlaform";

  bool H_object = false;  // the secret floor is open
  ObjectRef Ctrl;
  Ref<ControlGeneralJuego> ScriptGeneral;

  static void describe(FieldList<SwitchPlaform>& f);

  void first_frame() override;
  void every_frame() override;
};

}  // namespace torvund
