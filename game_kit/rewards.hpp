#pragma once

namespace torvund {

class Engine;
class ControlGeneralJuego;

// What enemies, bosses and pickups give the game: points through the game state on "Control", a kill in the
// settings store's life-time counter "ejecuciones", and their one-shot sounds.

// Sets `points` of the game state to `amount` and calls its AddPoints. Nothing without one.
void pay_points(ControlGeneralJuego* score, int amount);

// Adds one kill to "ejecuciones".
void count_kill(Engine& engine);

}  // namespace torvund
