/*
 * Passes an enemy's score, kill and sound on to the game state, the settings store and an audio
 * source.
 */
#include "enemies/enemy_rewards.hpp"

#include "game_state/game_settings.hpp"

namespace torvund {

void pay_points(ControlGeneralJuego* score, int amount) {
  if (score == nullptr) return;
  // AddPoints takes no argument, so the amount has to be in `points` before the call.
  score->points = amount;
  score->AddPoints();
}

void count_kill(Engine& engine) { write_setting(engine, kKillsSetting, read_setting(engine, kKillsSetting) + 1); }

void play_once(AudioSource* source, const SoundClip& clip) {
  if (source == nullptr) return;
  source->loop = false;
  source->play(clip);
}

}  // namespace torvund
