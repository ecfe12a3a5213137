#include "ui/ui_components.hpp"

#include "platform/scene/component_type.hpp"

namespace torvund {

void register_ui_components(ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace torvund
