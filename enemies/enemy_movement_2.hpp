#pragma once

#include <string_view>

#include "effects/parpadeo_color.hpp"
#include "game_kit/cooldown.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The plain walker: it patrols like the ground enemy but keeps no facing vector, so every
// turn is a plain one. Its wall probe looks one unit toward world +x whichever way it faces:
// a wall of ground ahead turns it only while it walks toward +x; walking toward -x it turns
// at edges, at "Obstaculo" contacts and at hazards. Its hit points are content's (0 dies in
// the first step). It ignores other enemies, and at game over it just vanishes.
class EnemyMovement2 : public Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyMovement2";

  int Life = 0;
  int points = 0;
  float speed = 3.0f;
  float shotInterval = 0.5f;
  Cooldown DamageTime;
  int veces = 1;
  float myWidth = 0.0f;
  LayerMask enemyMask;
  TemplateRef explodePref;
  TemplateRef Soul;
  Ref<AudioSource> FXEnemy;
  SoundClip s_Damage;
  SoundClip s_Muerto;
  Ref<Body> myBody;  // the own ones, taken on the first frame
  ObjectRef myTrans;
  Ref<ParpadeoColor> flashing;
  Ref<ControlGeneralJuego> varCharacter;

  static void describe(FieldList<EnemyMovement2>& f);

  void first_frame() override;
  void physics_step() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;
  void contact_begin(const Contact& c) override;

 private:
  void hit(bool trigger, SceneObject& other);
};

}  // namespace torvund
