#include "app/game_registry.hpp"

#include "game_state/game_state_components.hpp"
#include "platform/runtime/builtin_components.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

void register_all_components(ComponentRegistry& registry) {
  register_engine_components(registry);
  register_game_state_components(registry);
}

}  // namespace torvund
