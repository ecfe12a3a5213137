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

// The third boss, the knife warden on the citadel's throne. It never turns. Once the camera
// locks on the arena it raises "activo" once and, every `shotInterval` (2 s), draws one of
// four attacks: 1 and 3 the spread (four bullets: one where the template puts it, pushed along
// the boss's right axis, and one at each of its first three children), 2 the knife ring at
// `ShooterPoint4`, every ring mirrored against the one before, 0 rest. Each attack acts at most
// once per interval. The hero's shots take 1, 2, 3 and 5 hit points, at most once every 2 s.
// Its death is the second boss's: dark, points, explosion, victory panel 2.2 s after the blow.
class Boss3 : public Component, public BossParts {
 public:
  static constexpr std::string_view kTypeName = "Boss3";
  // The spread's first bullet is pushed by this much of the boss's right axis per second of
  // frame; its motion after that is the bullet template's own.
  static constexpr float kSpreadPush = 5.0f;

  float shotInterval = 2.0f;
  int Attacks = 0;
  Cooldown RutinaTime;
  Cooldown Attack2Time;
  Cooldown Rutina2Time;
  bool live = true;
  bool activo = false;
  TemplateRef bullet;
  TemplateRef KnifeCircle;
  ObjectRef ShooterPoint;
  ObjectRef ShooterPoint2;
  ObjectRef ShooterPoint3;
  ObjectRef ShooterPoint4;
  Ref<Animator> Boss_Anim;
  Ref<SpriteRenderer> rend;

  static void describe(FieldList<Boss3>& f);
  Boss3();

  void created() override;
  void first_frame() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;

  Sequence MuerteBoss();

  // Whether the next knife ring comes out mirrored.
  bool knife_mirrored() const { return knife_mirrored_; }

 private:
  void spread(float now);
  void knife_ring(float now);

  // The ring template stays as content gave it; this stands for its mirroring.
  bool knife_mirrored_ = false;
};

}  // namespace torvund
