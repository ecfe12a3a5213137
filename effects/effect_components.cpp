#include "effects/effect_components.hpp"

#include "platform/scene/component_type.hpp"

namespace torvund {

void register_effect_components(ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace torvund
