#pragma once

#include <string_view>

#include "hero/platformer_character_2d.hpp"

namespace torvund {

// The second hero's character on "Torvund_player2(Clone)": the first hero's body, movement,
// ground test, death display, fall death and view clamp, with its own contact rows. Hazards,
// enemy triggers and particles only blink it; it loses the shared lives through solid
// contact with enemies and through a fall, which ends the game for both heroes. Standing on
// the first hero counts as a touch, like standing on the ground.
class PlatformerCharacter2D2 : public PlatformerCharacter2D {
 public:
  static constexpr std::string_view kTypeName = "PlatformerCharacter2D2";

  static void describe(FieldList<PlatformerCharacter2D2>& f);

  void contact_begin(const Contact& c) override;
  void contact_stay(const Contact& c) override;
  void contact_end(const Contact& c) override;
  void trigger_begin(const TriggerContact& c) override;
  void trigger_stay(const TriggerContact& c) override;
  void trigger_end(const TriggerContact& c) override;
  void particle_hit(SceneObject& emitter) override;
};

}  // namespace torvund
