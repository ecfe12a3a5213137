#pragma once

#include <string_view>

#include "game_state/control_ost.hpp"
#include "level/clamp_camera.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The barrier at a boss arena's entrance: the first solid contact with a hero starts the
// battle music, locks the camera on the arena (which is what every boss waits for before it
// attacks) and turns the barrier's own box collider off, so it neither blocks nor reacts again.
class SwitchCamBoss : public Component {
 public:
  static constexpr std::string_view kTypeName = "SwitchCamBoss";

  Ref<ClampCamera> ScripClamp;  // of "Main Camera", found when created
  Ref<ControlOST> MusicScript;  // of "ControlMusic", found when created

  static void describe(FieldList<SwitchCamBoss>& f);

  void created() override;
  void contact_begin(const Contact& c) override;
};

}  // namespace torvund
