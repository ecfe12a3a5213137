#pragma once

#include <array>

#include "game_kit/hit_table.hpp"
#include "game_kit/tags.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class Component;
class ClampCamera;
class ControlOST;

// What the later bosses share with the first: the hero's four magic shots take 1, 2, 3 and 5
// hit points, each only outside the boss's protection time, and a counted hit uses the shot
// up, plays the hit sound, pays the boss's points, tints it and starts the protection again.
inline constexpr std::array kBossMagicHits{
    HitRow{tags::kPower, true, -1, kPayingHit | kHurt},
    HitRow{tags::kPower2, true, -2, kPayingHit | kHurt},
    HitRow{tags::kPower3, true, -3, kPayingHit | kHurt},
    HitRow{tags::kPower4, true, -5, kPayingHit | kHurt},
};

// Whether the main camera has left the hero and holds on the arena: the fight is on. No camera,
// no fight.
bool arena_locked(const ClampCamera* camera);

// The end of a won fight: the victory music, the victory panel under `canvas` in its own local
// placement, and the boss gone.
void open_victory(Component& boss, ControlOST* music, const TemplateRef& panel, SceneObject* canvas);

// Boss art faces left at a positive x scale: `facing_right` true means the art is unmirrored.
// Mirrors the boss so that it ends turned toward `hero_x`; level with the hero, nothing turns.
void face_hero(SceneObject& boss, float hero_x, bool& facing_right);

}  // namespace torvund
