#pragma once

#include <string_view>

#include "effects/parpadeo_color.hpp"
#include "enemies/walker_parts.hpp"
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
class EnemyMovement2 : public Component, public WalkerParts {
 public:
  static constexpr std::string_view kTypeName = "EnemyMovement2";

  int Life = 0;
  int points = 0;
  float speed = 3.0f;
  TemplateRef Soul;
  SoundClip s_Muerto;

  static void describe(FieldList<EnemyMovement2>& f);

  void first_frame() override;
  void physics_step() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;
  void contact_begin(const Contact& c) override;
};

}  // namespace torvund
