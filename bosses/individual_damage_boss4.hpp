#pragma once

#include <string_view>

#include "bosses/boss4.hpp"
#include "effects/parpadeo_color.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A further hittable part of the last boss (its eye, its hands). The hero's shots that enter it
// count on the boss's own protection time, with the boss's hit sound, and pay this part's
// points; a part that is `Lastimable` passes 1, 2, 3 or 3-4 ("Power4") hit points on to the boss
// and flashes, any other only absorbs the shot. The boss is found by its name on the first
// frame; without it the part does nothing.
class IndividualDamageBoss4 : public Component {
 public:
  static constexpr std::string_view kTypeName = "IndividualDamageBoss4";
  static constexpr std::string_view kBossName = "Rurizo4_attack1_1";

  bool Lastimable = false;
  int points = 0;
  Ref<Boss4> Script;
  Ref<ParpadeoColor> flashing;
  Ref<ControlGeneralJuego> varCharacter;

  static void describe(FieldList<IndividualDamageBoss4>& f);

  void first_frame() override;
  void trigger_begin(const TriggerContact& c) override;
};

}  // namespace torvund
