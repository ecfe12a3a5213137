#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Terrain that swallows the hero's magic shots: a shot (tag "Power" to "Power4") entering
// its trigger volume is taken out of the scene.
class TerrainDestroyPower : public Component {
 public:
  static constexpr std::string_view kTypeName = "TerrainDestroyPower";

  void trigger_begin(const TriggerContact& contact) override;
};

}  // namespace torvund
