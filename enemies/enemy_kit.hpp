#pragma once

// Everything a new enemy kind stands on, so that its file shows only its differences:
//   enemy_probe     the probe point and the ground, forward and wall probes
//   enemy_turn      turning around, with or without the facing flip
//   enemy_walk      walking and jumping
//   hit_table       hit rows by tag, run by apply_hits (game_kit)
//   enemy_death     death handled once with its rewards, the game-over and the fall removals
//   enemy_shooting  fire_bullet and face_toward
//   walker          the kinds' shared hit target, first-frame parts, death once and patrol turns
//   rewards         points, the kill counter (game_kit)
//   well_known, tags, cooldown, sound, spawn, frame_steps (game_kit)

#include "enemies/enemy_death.hpp"
#include "enemies/enemy_probe.hpp"
#include "enemies/enemy_shooting.hpp"
#include "enemies/enemy_turn.hpp"
#include "enemies/enemy_walk.hpp"
#include "enemies/walker.hpp"
#include "game_kit/cooldown.hpp"
#include "game_kit/frame_steps.hpp"
#include "game_kit/hit_table.hpp"
#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/spawn.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
