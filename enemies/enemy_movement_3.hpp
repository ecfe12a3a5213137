#pragma once

#include <string_view>

#include "effects/parpadeo_color.hpp"
#include "game_kit/cooldown.hpp"
#include "game_kit/hit_table.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The drifting flyer: it drifts sideways, 0.02 a frame, toward the side where the hero was on
// its first frame (and keeps to it after the hero has passed), level (`ZigZag`, `Recto`) or
// rising 0.02 a frame as well (`Elevation`, `Descend`); without a path it hovers. Its sprite
// turns by the x scale as the hero goes by. One counted hit every five seconds; "Power4"
// brings it down at once. No soul.
class EnemyMovement3 : public Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyMovement3";
  static constexpr float kStep = 0.02f;  // a frame, not scaled by the frame time

  int Life = 1;
  bool ZigZag = false;
  bool Elevation = false;
  bool Descend = false;
  bool Recto = false;
  float valvel = 0.0f;
  float move = 0.0f;
  float move2 = 0.0f;
  float Y_this = 0.0f;
  ObjectRef Player;
  bool m_FacingRight = true;
  float shotInterval = 5.0f;
  Cooldown shootTime;
  int veces = 1;
  int points = 0;
  TemplateRef explode_smoke;
  Ref<AudioSource> FXEnemy;
  SoundClip s_Damage;
  SoundClip s_Muerto;
  Ref<ParpadeoColor> flashing;
  Ref<ControlGeneralJuego> varCharacter;

  static void describe(FieldList<EnemyMovement3>& f);

  void first_frame() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;
  void contact_begin(const Contact& c) override;

 private:
  HitTarget target();
};

}  // namespace torvund
