/*
 * Creating the component is enough to reset all static state.
 */
#include "game_state/new_game_reset.hpp"

#include "platform/scene/static_state.hpp"

namespace torvund {

void NewGameReset::created() { static_state().reset_all(); }

}  // namespace torvund
