#pragma once

#include "effects/parpadeo_color.hpp"
#include "game_kit/cooldown.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The fields every walking kind keeps under the same names and defaults, which content, the dump
// and the shared walker pieces (walker.hpp) read: its protection time and the interval it opens
// for, `veces` (1 until its death has run), the probe width and the layers it probes, its
// explosion, its sound source and hit sound, and its own body, object, tint and the score. Each
// kind lists them in its own describe, in its own order; its hit points, points and speed, whose
// defaults differ, stay its own.
struct WalkerParts {
  float shotInterval = 0.5f;
  Cooldown DamageTime;
  int veces = 1;
  float myWidth = 0.0f;
  LayerMask enemyMask;
  TemplateRef explodePref;
  Ref<AudioSource> FXEnemy;
  SoundClip s_Damage;
  Ref<Body> myBody;  // the own ones, taken on the first frame
  ObjectRef myTrans;
  Ref<ParpadeoColor> flashing;
  Ref<ControlGeneralJuego> varCharacter;
};

}  // namespace torvund
