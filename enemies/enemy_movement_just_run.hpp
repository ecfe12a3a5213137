#pragma once

#include <string_view>

#include "effects/parpadeo_color.hpp"
#include "enemies/walker_parts.hpp"
#include "game_kit/cooldown.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The runner: it runs along the ground toward the side the hero is on (`ri_road`: the hero
// at or behind its own x toward -x), relative to its facing, so a turn makes it run away until
// it turns again. It runs off edges, turns at walls only in the air, and dies quietly in an
// explosion that pays its points but leaves no soul and counts no kill. "Power4" does
// nothing to it; it goes in smoke at game over.
class EnemyMovementJustRun : public Component, public WalkerParts {
 public:
  static constexpr std::string_view kTypeName = "EnemyMovementJustRun";
  static constexpr int kLife = 3;

  int Life = kLife;
  int points = 0;
  float speed = 3.0f;
  ObjectRef Player;  // found when created
  bool ri_road = false;
  Vec2 myVel{};
  TemplateRef explode_smoke;

  static void describe(FieldList<EnemyMovementJustRun>& f);

  void created() override;
  void first_frame() override;
  void physics_step() override;
  void every_frame() override;
  void trigger_begin(const TriggerContact& c) override;
  void contact_begin(const Contact& c) override;
};

}  // namespace torvund
