#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class Engine;
class ControlGeneralJuego;
class ParpadeoColor;

// Hit handling shared by everything that takes hits by tag (the enemy kinds, the turret, the
// bosses): each kind lists, per contact moment, a table of rows by the tag of the other
// object, and apply_hits runs every row that matches, in order. A kind's file shows only
// its rows.
//
// A gated row acts only once the game time has reached the enemy's protection time; inside
// it the row does nothing at all (the other object is not used up, the enemy does not turn).
// A paying hit plays the hit sound, pays the enemy's points and removes the other object (the
// hero's shot is used up) before the hit points change. A hit that hurts then starts the hit
// tint and a new protection time. Rows without a gate, a change or an effect only turn.

enum class HitTurn { none, turn_around, turn_with_facing_flip };

enum HitEffect : unsigned {
  kHitSound = 1u << 0,   // the hit sound on the enemy's sound source
  kHitPoints = 1u << 1,  // the enemy's points
  kUseUp = 1u << 2,      // the other object is removed from the scene
  kHitTint = 1u << 3,    // Damage of the enemy's ParpadeoColor
  kProtect = 1u << 4,    // protection time = now + the enemy's interval
};
inline constexpr unsigned kPayingHit = kHitSound | kHitPoints | kUseUp;
inline constexpr unsigned kHurt = kHitTint | kProtect;

struct HitRow {
  std::string_view tag;
  bool gated = false;
  int life = 0;  // added to the hit points
  unsigned effects = 0;
  HitTurn then = HitTurn::none;
};

// The fields of one target that its rows act on; what a kind lacks stays null.
struct HitTarget {
  Cooldown& protection;  // DamageTime, or shootTime for the kinds that gate by it
  float interval;        // shotInterval
  int* life = nullptr;   // the hit points
  int points = 0;
  ControlGeneralJuego* score = nullptr;
  AudioSource* fx = nullptr;
  const SoundClip* hit_sound = nullptr;
  ParpadeoColor* flashing = nullptr;
};

// Runs the rows whose tag `other` carries, in table order; the target turns through `turn`.
// The number of rows that acted (a gated row inside the protection time does not), for kinds
// whose row ends them in a way of their own.
int apply_hits(std::span<const HitRow> rows, SceneObject& other, const HitTarget& target, Engine& engine,
               const std::function<void(HitTurn)>& turn = {});

}  // namespace torvund
