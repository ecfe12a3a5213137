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

// The homing flyer: every frame it flies straight at the hero (the rider where there is no
// hero) at a constant speed, through ground and walls, and holds still once within
// `minDistance`; it turns to face the hero by its x scale. One hit ends it: a shot pays and
// kills it (explosion and soul, a kill counted); a "Power4" contact pays once and leaves only
// smoke. It gates its hits by `shootTime`, and vanishes in smoke at game over.
class EnemyPorsuit : public Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyPorsuit";
  static constexpr int kLife = 1;

  int Life = kLife;
  float speed = 2.0f;
  float minDistance = 1.0f;
  float range = 0.0f;
  ObjectRef Player;  // found when created
  ObjectRef target;
  bool m_FacingRight = true;
  float shotInterval = 0.5f;
  Cooldown shootTime;
  int veces = 1;
  int points = 0;
  TemplateRef explodePref;
  TemplateRef Soul;
  TemplateRef explode_smoke;
  Ref<AudioSource> FXEnemy;
  SoundClip s_Damage;
  SoundClip s_Muerto;
  Ref<ParpadeoColor> flashing;  // taken on the first frame, with the one below
  Ref<ControlGeneralJuego> varCharacter;

  static void describe(FieldList<EnemyPorsuit>& f);

  void created() override;
  void first_frame() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;
  void contact_begin(const Contact& c) override;

 private:
  void face(float hero_x);
};

}  // namespace torvund
