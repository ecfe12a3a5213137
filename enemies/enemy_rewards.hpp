#pragma once

#include "game_state/control_general_juego.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"

namespace torvund {

class Engine;

// What the enemies give the game: points through the game state on "Control", a kill in the
// settings store's life-time counter "ejecuciones", and their one-shot sounds.

// Sets `points` of the game state to `amount` and calls its AddPoints. Nothing without one.
void pay_points(ControlGeneralJuego* score, int amount);

// Adds one kill to "ejecuciones".
void count_kill(Engine& engine);

// Plays `clip` from its start on `source`, not looping, in place of what it played. Nothing
// without a source.
void play_once(AudioSource* source, const SoundClip& clip);

}  // namespace torvund
