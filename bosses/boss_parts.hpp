#pragma once

#include "bosses/boss_life.hpp"
#include "effects/parpadeo_color.hpp"
#include "game_kit/cooldown.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/control_ost.hpp"
#include "level/clamp_camera.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The fields every boss keeps under the same names, which content, the dump and the shared fight
// pieces (boss_fight.hpp) read: its hit points and points, its protection time, whether it still
// fights, whether its death has yet to start (`veces`), its explosion and victory
// panel with the canvas the panel opens under, the camera, music and score it finds, its tint,
// its sound source and its hit and death sounds. Each boss lists them in its own describe, in its
// own order, beside its own fields; the life bar reads `Life`. `live` (still fighting) stays each
// boss's own: here it would meet Component::live().
struct BossParts : BossLife {
  int Life = 0;
  int points = 0;
  Cooldown DamageTime;
  bool veces = true;
  TemplateRef explodePref;
  TemplateRef ScreenVictory;
  ObjectRef canvas;
  Ref<ClampCamera> ScripClamp;  // the main camera, found when created: `CamHero` says the fight is on
  Ref<ControlOST> MusicScript;
  Ref<ControlGeneralJuego> varCharacter;
  Ref<ParpadeoColor> flashing;
  Ref<AudioSource> FXBoss;
  SoundClip s_Damage;
  SoundClip s_Muerto;

  int boss_life() const override { return Life; }
};

}  // namespace torvund
