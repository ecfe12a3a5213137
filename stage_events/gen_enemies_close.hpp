#pragma once

#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// A spawn point for those who linger: one copy of `SelTipo` every `shotInterval` seconds
// while the hero is within `minDistance`, with no limit.
class GenEnemiesClose : public Component {
 public:
  static constexpr std::string_view kTypeName = "GenEnemiesClose";

  TemplateRef SelTipo;
  float minDistance = 5.0f;
  float shotInterval = 5.0f;
  Cooldown shootTime;
  float range = 0.0f;
  ObjectRef Player;

  static void describe(FieldList<GenEnemiesClose>& f);

  void first_frame() override;
  void physics_step() override;
};

}  // namespace torvund
