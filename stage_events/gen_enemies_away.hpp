#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "game_state/life_system.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// A slow spawn point: while the hero is within `minDistance`, one copy of `SelTipo` every
// `shotInterval` seconds until the batch of `nTimes` is spent; a batch of 3 is ready again
// once the hero has been that far away.
class GenEnemiesAway : public Component {
 public:
  static constexpr std::string_view kTypeName = "GenEnemiesAway";

  TemplateRef SelTipo;
  int nTimes = 2;
  float minDistance = 20.0f;
  float shotInterval = 20.0f;
  Cooldown shootTime;
  int veces = 1;
  float range = 0.0f;
  ObjectRef target;
  Ref<LifeSystem> c_LifeSystem;

  static void describe(FieldList<GenEnemiesAway>& f);

  void first_frame() override;
  void every_frame() override;
};

}  // namespace torvund
