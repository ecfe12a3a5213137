#pragma once

namespace torvund {

class ComponentRegistry;

// The game-state components: score and display, settings, lives, music.
void register_game_state_components(ComponentRegistry& registry);

}  // namespace torvund
