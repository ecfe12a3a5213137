#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A trigger area that wakes the enemies of a stretch of the level when a hero first enters it.
// Pursuers chase the hero from the moment they exist, through walls and off ledges; placed
// inactive and listed here, they start where the level designer meant them to be met instead
// of drifting across the whole stage from its start. Each listed object is activated once;
// `woken` then stays set.
class EnemyWakeZone : public Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyWakeZone";

  std::vector<ObjectRef> enemies;
  bool woken = false;

  static void describe(FieldList<EnemyWakeZone>& f);

  void trigger_begin(const TriggerContact& c) override;
  void contact_begin(const Contact& c) override;

 private:
  void wake(const SceneObject* other);
};

}  // namespace torvund
