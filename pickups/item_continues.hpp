#pragma once

#include <string_view>

#include "game_state/control_general_juego.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A continue, a trigger volume that stays: every time a hero enters it gives one more
// continue.
class ItemContinues : public Component {
 public:
  static constexpr std::string_view kTypeName = "ItemContinues";

  Ref<ControlGeneralJuego> ContinuesNum;  // that of "Control", taken on the first frame
  SoundClip s_Item;
  Ref<AudioSource> FXItem;

  static void describe(FieldList<ItemContinues>& f);

  void first_frame() override;
  void trigger_begin(const TriggerContact& contact) override;
};

}  // namespace torvund
