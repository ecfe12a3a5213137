#include "hero/hero_components.hpp"

#include "platform/scene/component_type.hpp"

namespace torvund {

void register_hero_components(ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace torvund
