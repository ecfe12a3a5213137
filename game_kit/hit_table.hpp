#pragma once

#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "game_kit/cooldown.hpp"
#include "game_kit/tags.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class Engine;
class ControlGeneralJuego;
class LifeSystem;
class Parpadeo;
class ParpadeoColor;

// Hit handling shared by everything that takes hits by tag (the enemy kinds, the turret, the
// hero's contacts, the bosses): each kind lists, per contact moment, a table of rows by the
// tag of the other object, and apply_hits runs every row that matches, in order. A kind's
// file shows only its rows.
//
// A gated row acts only once the game time has reached the row's cool-down (the target's
// protection time, or its second one for rows that say so); inside it the row does nothing at
// all (the other object is not used up, the enemy does not turn). A paying hit plays the hit
// sound, pays the target's points and removes the other object (the hero's shot is used up)
// before the hit points change. A hit that hurts then starts the hit tint and the row's
// cool-down again. The hero's rows take lives through LostLife and blink or tint the hero.
// Rows without a gate, a change or an effect only turn, or run the kind's own reaction.

enum class HitTurn { none, turn_around, turn_with_facing_flip };

enum HitEffect : unsigned {
  kHitSound = 1u << 0,    // the target's hit sound on its sound source
  kHitPoints = 1u << 1,   // the target's points
  kUseUp = 1u << 2,       // the other object is removed from the scene
  kHitTint = 1u << 3,     // Damage of the target's ParpadeoColor
  kProtect = 1u << 4,     // the row's cool-down starts again: now + the target's interval
  kBlink = 1u << 5,       // Damage of each Parpadeo in `blinks` (the hero's sprite and hair)
  kPoisonTint = 1u << 6,  // BlockPoison of the target's ParpadeoColor
  kWaterTint = 1u << 7,   // Sumergido of the target's ParpadeoColor
};
inline constexpr unsigned kPayingHit = kHitSound | kHitPoints | kUseUp;
inline constexpr unsigned kHurt = kHitTint | kProtect;

// The tag of a row that every object matches (a particle's emitter, whatever it carries).
inline constexpr std::string_view kAnyTag{};

struct HitRow {
  std::string_view tag;
  bool gated = false;
  int life = 0;  // added to the hit points
  unsigned effects = 0;
  HitTurn then = HitTurn::none;
  bool second_gate = false;  // the row's cool-down is the target's `protection2`
  int lives = 0;             // taken through LostLife of the target's `lives`
  int reaction = 0;          // the kind's own reaction (its number, 0 none), run last
};

// The hero's first three magic shots as most kinds take them: 1, 2 and 3 hit points, each a
// paying hit outside the protection time.
inline constexpr std::array kHeroShotHits{
    HitRow{tags::kPower, true, -1, kPayingHit | kHurt},
    HitRow{tags::kPower2, true, -2, kPayingHit | kHurt},
    HitRow{tags::kPower3, true, -3, kPayingHit | kHurt},
};

// One table from its parts in order: rows several kinds share, then a kind's own.
template <std::size_t... N>
constexpr std::array<HitRow, (N + ...)> join_rows(const std::array<HitRow, N>&... parts) {
  std::array<HitRow, (N + ...)> out{};
  std::size_t i = 0;
  for (const std::span<const HitRow> part : {std::span<const HitRow>(parts)...}) {
    for (const HitRow& row : part) out[i++] = row;
  }
  return out;
}

// The fields of one target that its rows act on; what a kind lacks stays null.
struct HitTarget {
  Cooldown& protection;   // DamageTime, or shootTime for the kinds that gate by it
  float interval = 0.0f;  // shotInterval
  int* life = nullptr;    // the hit points
  int points = 0;
  ControlGeneralJuego* score = nullptr;
  AudioSource* fx = nullptr;
  const SoundClip* hit_sound = nullptr;
  ParpadeoColor* flashing = nullptr;
  Cooldown* protection2 = nullptr;  // a second cool-down (the hero's, for hazards); else `protection`
  LifeSystem* lives = nullptr;      // who loses the rows' `lives`
  std::array<Parpadeo*, 2> blinks{};
};

// A kind's own reactions: the row's `reaction` and the other object.
using HitReaction = std::function<void(int reaction, SceneObject& other)>;

// Runs the rows whose tag `other` carries, in table order; the target turns through `turn`
// and reacts in its own way through `react`. The number of rows that acted (a gated row
// inside the protection time does not), for kinds whose row ends them in a way of their own.
int apply_hits(std::span<const HitRow> rows, SceneObject& other, const HitTarget& target, Engine& engine,
               const std::function<void(HitTurn)>& turn = {}, const HitReaction& react = {});

}  // namespace torvund
