#pragma once

#include <string_view>

#include "game_state/control_general_juego.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A score item. As a solid object it falls; a hero touching it takes it (it jumps up with
// its collider off and goes 0.2 s later), and landing on "Suelo" makes it float where it
// landed as a trigger volume, taken by a hero entering it. Every touch within the 0.2 s
// counts again.
class ItemsPoints : public Component {
 public:
  static constexpr std::string_view kTypeName = "ItemsPoints";

  int points = 0;
  SoundClip s_Item;
  Ref<AudioSource> FXItem;
  Ref<ControlGeneralJuego> varCharacter;  // that of "Control", taken when created
  Ref<Body> m_Rigidbody2D;                // the own body, taken when created

  static void describe(FieldList<ItemsPoints>& f);

  void created() override;
  void contact_begin(const Contact& contact) override;
  void trigger_begin(const TriggerContact& contact) override;

 private:
  void award();
  void jump_and_go();
};

}  // namespace torvund
