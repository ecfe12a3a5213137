#pragma once

#include <string_view>

#include "game_state/control_general_juego.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A soul, a trigger volume: a hero entering it collects one soul and `points`, and it goes
// 0.2 s later (every entry within that time counts again).
class Souls : public Component {
 public:
  static constexpr std::string_view kTypeName = "Souls";

  int points = 5;  // besides the soul itself
  SoundClip s_Item;
  Ref<AudioSource> FXItem;
  Ref<ControlGeneralJuego> varCharacter;  // that of "Control", taken when created

  static void describe(FieldList<Souls>& f);

  void created() override;
  void trigger_begin(const TriggerContact& contact) override;
};

}  // namespace torvund
