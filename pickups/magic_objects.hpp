#pragma once

#include <string_view>

#include "game_state/control_general_juego.hpp"
#include "pickups/magic_objects_system.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A magic object to pick up (the dagger, cauldron or book by `ToolNumber`): a hero entering
// its trigger volume tells the magic-object system which one is taken, earns `points`, and
// the pickup goes at once. `FXMagic` should sit on an object that stays, or the sound ends
// with the pickup.
class MagicObjects : public Component {
 public:
  static constexpr std::string_view kTypeName = "MagicObjects";

  int ToolNumber = MagicObjectsSystem::kDagger;
  int points = 0;
  SoundClip Sound_Object;
  Ref<AudioSource> FXMagic;
  Ref<MagicObjectsSystem> MOSys;          // that of "MagicObjectSystem", taken on the first frame
  Ref<ControlGeneralJuego> varCharacter;  // that of "Control", taken on the first frame

  static void describe(FieldList<MagicObjects>& f);

  void first_frame() override;
  void trigger_begin(const TriggerContact& contact) override;
};

}  // namespace torvund
