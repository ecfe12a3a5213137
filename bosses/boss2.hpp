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

// The second boss, the drowned abbess of the citadel's cistern. It turns to face the hero and
// stands still until the camera locks on the arena; then it raises "activo" once and, every
// `shotInterval`, draws one of four attacks: 0 rest, 1 a gesture of the animation alone
// ("sel1"), 2 a hat from its first child at most once per interval (`Attack2Time`), 3 a wave
// from its own place at most once per interval (`shootTime`). The hero's magic shots take 1,
// 2, 3 and 5 hit points outside the protection time; water it enters splashes and opens the
// same protection. At no hit points MuerteBoss runs once: the death sound, the boss gone dark,
// its last points and the explosion, then the victory music and panel 2.2 s after the blow.
class Boss2 : public Component, public BossParts {
 public:
  static constexpr std::string_view kTypeName = "Boss2";

  float shotInterval = 0.5f;
  int Attacks = 0;
  Cooldown RutinaTime;
  Cooldown shootTime;
  Cooldown Attack2Time;
  bool m_FacingRight = true;
  bool live = true;
  bool activo = false;
  TemplateRef Hat_bullet;
  TemplateRef wave_bullet;
  TemplateRef splash;
  ObjectRef ShooterPoint;
  ObjectRef Player;
  Ref<Animator> Boss_Anim;
  Ref<SpriteRenderer> rend;

  static void describe(FieldList<Boss2>& f);
  Boss2();

  void created() override;
  void first_frame() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;

  Sequence MuerteBoss();

 private:
  void run_attack();
  void set_selection(int attack);
};

}  // namespace torvund
