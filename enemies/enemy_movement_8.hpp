#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "game_kit/hit_table.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// The shuttle: it moves 0.01 a frame along a horizontal (or, `Vertical`, a vertical) stretch
// in its own axes, reversing only when its phase counter `limitate` passes `MaxRight` or
// `MaxLeft` (or touches the ground, which sets the counter to 1); with `Rotate` it turns a
// quarter about z every 5 s, and its path turns with it. Only "Power4" ends it, in smoke,
// without counting a kill.
class EnemyMovement8 : public Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyMovement8";
  static constexpr float kPhaseStep = 0.005f;  // a frame
  static constexpr float kStep = 0.01f;        // a frame
  static constexpr float kTurnEvery = 5.0f;

  Vec2 movement{-kStep, 0.0f};
  float limitate = 0.0f;
  bool PlatDirection = false;
  bool Vertical = false;
  float MaxLeft = -1.0f;
  float MaxRight = 1.0f;
  bool Rotate = false;
  int Life = 5;
  float shotInterval = 0.5f;
  Cooldown shootTime;
  int points = 0;
  TemplateRef explode_smoke;
  Ref<AudioSource> FXEnemy;
  SoundClip s_Damage;
  Ref<ControlGeneralJuego> varCharacter;

  static void describe(FieldList<EnemyMovement8>& f);

  void first_frame() override;
  void every_frame() override;
  void contact_begin(const Contact& c) override;

  // A quarter turn every five seconds while `Rotate` holds.
  Sequence Rotar();
};

}  // namespace torvund
