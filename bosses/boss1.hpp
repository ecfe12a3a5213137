#pragma once

#include <string_view>

#include "bosses/boss_parts.hpp"
#include "effects/parpadeo_color.hpp"
#include "game_kit/cooldown.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/control_ost.hpp"
#include "level/clamp_camera.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// The first boss. It waits, turned toward the hero, until the arena's barrier has locked the
// camera; from then on it draws an attack every `shotInterval`: 0 nothing, 1 the aimed shot,
// 2 the short teleport jump, 3 the rain of falling projectiles with the camera shaking. The
// attack drawn runs every frame until the next draw, its own cool-down limiting how often it
// acts (shots and jumps share `shootTime`).
//
// The hero's magic shots take 1, 2, 3 or 5 hit points by kind, one counted hit per
// `shotInterval`; a counted hit uses the shot up, sounds, scores and tints the boss. At 0 hit
// points or below `MuerteBoss` runs once: the boss stops attacking, sounds, scores once more,
// plays its death, vanishes in an explosion and 4.4 s after the killing hit starts the
// victory music and opens the victory panel under `canvas`. It still turns and takes hits
// while dying. Random draws go through the engine's seeded generator. It holds still, and the
// camera with it, while the pause or game-over menu is open.
//
// The arena is built around world coordinates: jumps land at x in [-5, 2], projectiles start
// at x in [-6, 6], y = -2. The boss needs "Torvund_player": without it it never acts.
class Boss1 : public Component, public BossParts {
 public:
  static constexpr std::string_view kTypeName = "Boss1";
  static constexpr float kJumpMinX = -5.0f;
  static constexpr float kJumpMaxX = 2.0f;
  static constexpr float kJumpRise = 2.0f;
  static constexpr float kRainMinX = -6.0f;
  static constexpr float kRainMaxX = 6.0f;
  static constexpr float kRainY = -2.0f;

  enum Attack { kIdle = 0, kAimedShot = 1, kJump = 2, kRain = 3 };

  float shotInterval = 0.5f;
  int Attacks = kIdle;
  Cooldown RutinaTime;
  Cooldown shootTime;
  Cooldown Attack2Time;
  bool m_FacingRight = true;
  bool live = true;
  TemplateRef bulletfire;
  TemplateRef faces_bullet;
  TemplateRef FX;
  ObjectRef ShooterPoint;       // the first child, taken on the first frame
  ObjectRef Player;             // "Torvund_player", found on the first frame
  Ref<ClampCamera> scripClamp;  // `shake` is written; found on the first frame
  Ref<Animator> Boss_Anim;      // the own ones, taken on the first frame
  Ref<SpriteRenderer> rend;
  SoundClip s_Shoot;
  SoundClip s_Salto;
  SoundClip s_Ataque_Sp;

  static void describe(FieldList<Boss1>& f);

  void created() override;
  void first_frame() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;

  void FireShoot();
  void Salto();
  void Ataque2();
  void Flip();
  Sequence MuerteBoss();

 private:
  void set_shake(bool on);
  void set_anim(const char* parameter, bool value);
};

}  // namespace torvund
