#pragma once

namespace torvund {

class ComponentRegistry;

// Every component class content may name, the engine's own and the game's, and the
// game-wide static state (game_kit/run_state.hpp).
void register_all_components(ComponentRegistry& registry);

}  // namespace torvund
