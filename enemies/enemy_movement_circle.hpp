#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The orbiter: it circles `Centro` at `rad`, one turn every 2 pi seconds of game time,
// starting straight above it (below, with `der_sense` off) and following it when it moves.
class EnemyMovementCircle : public Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyMovementCircle";

  ObjectRef Centro;
  float rad = 1.0f;
  bool der_sense = true;
  float timer = 0.0f;
  float angle = 0.0f;

  static void describe(FieldList<EnemyMovementCircle>& f);

  void every_frame() override;
};

}  // namespace torvund
