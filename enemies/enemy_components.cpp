#include "enemies/enemy_components.hpp"

#include "platform/scene/component_type.hpp"

namespace torvund {

void register_enemy_components(ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace torvund
