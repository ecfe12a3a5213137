#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// A group of `cantidad` copies of `enemyType`, all at once, whenever the hero is more than
// 20 units away; the next group waits until the hero has come within 20 units again.
class RunnersEnemyGen : public Component {
 public:
  static constexpr std::string_view kTypeName = "RunnersEnemyGen";
  static constexpr float kNear = 20.0f;

  ObjectRef player;
  TemplateRef enemyType;
  float cantidad = 3.0f;
  int i = 0;
  float m_distance = 0.0f;

  static void describe(FieldList<RunnersEnemyGen>& f);

  void every_frame() override;
};

}  // namespace torvund
