#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "game_state/life_system.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// What a projectile costs the hero it touches: `restLife` lives through the life system, once,
// and the projectile is gone.
class BulletsIndependentDamage : public Component {
 public:
  static constexpr std::string_view kTypeName = "BulletsIndependentDamage";

  int restLife = 0;
  float shotInterval = 0.5f;
  Cooldown shootTime;
  Ref<LifeSystem> varVidas;  // that of "Heart_Torvund", found on the first frame

  static void describe(FieldList<BulletsIndependentDamage>& f);

  void first_frame() override;
  void contact_begin(const Contact& c) override;
};

}  // namespace torvund
