/*
 * Pays points into the game state and counts kills in the settings store.
 */
#include "game_kit/rewards.hpp"

#include "game_state/control_general_juego.hpp"
#include "game_state/game_settings.hpp"

namespace torvund {

void pay_points(ControlGeneralJuego* score, int amount) {
  if (score == nullptr) return;
  // AddPoints takes no argument, so the amount must be stored first.
  score->points = amount;
  score->AddPoints();
}

void count_kill(Engine& engine) { write_setting(engine, kKillsSetting, read_setting(engine, kKillsSetting) + 1); }

}  // namespace torvund
