#pragma once

#include <string_view>

#include "effects/parpadeo_color.hpp"
#include "game_kit/cooldown.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// A graveyard ghost: grows out of nothing in steps, drifts toward the hero, is hurt by the
// hero's first magic only, and dies (paying) at its last hit point or when the night ends.
class GhostsGraveyard : public Component {
 public:
  static constexpr std::string_view kTypeName = "GhostsGraveyard";

  int Life = 1;
  float speed = 1.0f;
  bool Agrandar = true;
  float myScale = 1.5f;
  float NivelScala = 0.25f;
  float shotInterval = 0.5f;
  Cooldown shootTime;  // growth steps and counted hits share it
  int points = 0;
  TemplateRef explodePref;
  ObjectRef Player;
  Ref<ParpadeoColor> flashing;
  Ref<LifeSystem> c_LifeSystem;
  Ref<ControlGeneralJuego> varCharacter;
  SoundClip s_Damage;
  SoundClip s_Muerto;
  Ref<AudioSource> FXEnemy;

  static void describe(FieldList<GhostsGraveyard>& f);

  void first_frame() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& contact) override;

 private:
  void die();
  bool dead_ = false;
};

}  // namespace torvund
