#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "game_kit/hit_table.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The spawner turret: it stands still, faces each way for 400 frames in turn (its phase
// counter `limitate` swinging between -1 and 1, the turret and its launch point mirrored at
// each end), and every `shotInterval` launches a copy of `Creature` from `pointerShoot` with
// one push of `speed` the way it faces. The magic shots pay and are used up; only "Power4"
// harms it. One timer guards both launches and hits, so a counted hit also puts off the next
// launch. While the game-over menu is open it does nothing.
class EnemyMovement6 : public Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyMovement6";
  static constexpr float kPhaseStep = 0.005f;  // a frame

  int Life = 5;
  int veces = 1;
  bool AutoShoot = true;
  TemplateRef Creature;
  ObjectRef pointerShoot;
  float speed = 200.0f;
  float shotInterval = 0.5f;
  Cooldown shootTime;
  bool m_FacingRight = true;
  float limitate = 0.0f;
  bool PlatDirection = false;
  int points = 0;
  TemplateRef explode_smoke;
  Ref<AudioSource> FXEnemy;
  SoundClip s_Damage;
  SoundClip s_Muerto;
  Ref<ControlGeneralJuego> varCharacter;

  static void describe(FieldList<EnemyMovement6>& f);

  void first_frame() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;

 private:
  void launch();
  void flip();
};

}  // namespace torvund
