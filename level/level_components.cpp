#include "level/level_components.hpp"

#include "platform/scene/component_type.hpp"

namespace torvund {

void register_level_components(ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace torvund
