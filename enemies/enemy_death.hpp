#pragma once

#include <vector>

#include "game_state/control_general_juego.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/physics/body.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class Engine;

// How an enemy ends: once, when its hit points run out (death handling), or at once, when
// the game-over menu is open (game-over removal). Kinds differ in what they play, pay, leave
// behind and count, which they say in a DeathRewards.

// An enemy falling at least this fast (units per second, downward) has left the level.
inline constexpr float kFallenSpeed = -30.0f;

// A dying enemy stays this long (walking, still hit) before it goes.
inline constexpr float kDyingTime = 0.2f;

struct DeathRewards {
  AudioSource* fx = nullptr;
  const SoundClip* sound = nullptr;  // played once; null: silent
  ControlGeneralJuego* score = nullptr;
  int points = 0;
  std::vector<TemplateRef> leaves;  // copied at the enemy's position and rotation, in order
  bool counts_kill = true;          // "ejecuciones" + 1
};

// True once: when `life` has run out (0 or less) while `veces` is still 1; clears `veces`.
bool death_due(int life, int& veces);

// Death handling: plays the sound, pays, leaves the templates, counts the kill and removes
// the enemy after kDyingTime.
void handle_death(SceneObject& enemy, const DeathRewards& rewards);

// Whether the game-over menu is open.
bool game_over_shown(const Engine& engine);

// Game-over removal: while the game-over menu is open, leaves `smoke` (none if empty) at the
// enemy's position and rotation and removes the enemy at the end of this frame, paying and
// counting nothing. True when it did.
bool remove_at_game_over(SceneObject& enemy, const TemplateRef& smoke);

// Fall removal of the leaping kinds: an enemy whose body falls at kFallenSpeed or faster has
// dropped out of the level and is removed at the end of this frame, paying and counting
// nothing. True when it was.
bool remove_when_fallen(SceneObject& enemy, const Body* body);

}  // namespace torvund
