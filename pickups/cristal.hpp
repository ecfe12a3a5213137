#pragma once

#include <string_view>

#include "game_state/control_general_juego.hpp"
#include "pickups/cristal_system.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A crystal to pick up, a trigger volume. A hero entering it closes the secret floor, makes
// the crystal count this crystal's number `Cristales` (the crystals of a stage are numbered
// in the order they are meant to be found), earns `points`, and the crystal goes 0.2 s later.
class Cristal : public Component {
 public:
  static constexpr std::string_view kTypeName = "Cristal";

  int Cristales = 0;  // the count this crystal stands for
  int points = 0;
  SoundClip s_Item;
  Ref<AudioSource> FXItem;
  Ref<CristalSystem> CristalSys;          // that of "Talismanes", taken on the first frame
  Ref<ControlGeneralJuego> varCharacter;  // that of "Control", taken on the first frame

  static void describe(FieldList<Cristal>& f);

  void first_frame() override;
  void trigger_begin(const TriggerContact& contact) override;
};

}  // namespace torvund
