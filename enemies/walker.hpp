#pragma once

#include <functional>

#include "effects/parpadeo_color.hpp"
#include "enemies/enemy_death.hpp"
#include "enemies/enemy_probe.hpp"
#include "enemies/enemy_turn.hpp"
#include "game_kit/cooldown.hpp"
#include "game_kit/hit_table.hpp"
#include "game_kit/well_known.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// What the enemy kinds share, read through the field names each of them keeps (content and the
// dump know them): `Life`, `points`, `shotInterval`, `DamageTime`, `veces`, `varCharacter`,
// `FXEnemy`, `s_Damage`, `s_Muerto`, `flashing`, and for the walkers `myBody` and `myWidth`.

// Whom the kind's hit rows act on: its hit points and points, its hit sound and tint, and the
// protection opened for `shotInterval`, `DamageTime` unless the kind gates by another.
template <class Enemy>
HitTarget enemy_hit_target(Enemy& enemy, Cooldown& protection) {
  return {.protection = protection,
          .interval = enemy.shotInterval,
          .life = &enemy.Life,
          .points = enemy.points,
          .score = enemy.varCharacter.get(),
          .fx = enemy.FXEnemy.get(),
          .hit_sound = &enemy.s_Damage,
          .flashing = enemy.flashing.get()};
}

template <class Enemy>
HitTarget enemy_hit_target(Enemy& enemy) {
  return enemy_hit_target(enemy, enemy.DamageTime);
}

// The rows' turns of a kind without a facing vector: every turn a plain one.
inline std::function<void(HitTurn)> turn_back(SceneObject& enemy) {
  return [&enemy](HitTurn) { turn_around(enemy); };
}

// A walker's first frame: its own body, the half sprite width it probes ahead by, its tint and
// the score.
template <class Walker>
void find_walker_parts(Walker& walker) {
  SceneObject& self = walker.object();
  walker.myBody = self.template get<Body>();
  walker.myWidth = half_sprite_width(self);
  walker.flashing = self.template get<ParpadeoColor>();
  walker.varCharacter = find(walker.engine(), known::kControl);
}

// The death handled once: the kind's death sound, its points and the templates it leaves, in
// order, and the kill counted.
template <class Enemy, class... Leaves>
void handle_death_once(Enemy& enemy, const Leaves&... leaves) {
  if (!death_due(enemy.Life, enemy.veces)) return;
  handle_death(enemy.object(), {.fx = enemy.FXEnemy.get(),
                                .sound = &enemy.s_Muerto,
                                .score = enemy.varCharacter.get(),
                                .points = enemy.points,
                                .leaves = {leaves...}});
}

// The plain walkers' patrol from the world probe point: back over empty space, and back at a
// wall of ground ("Suelo") the wall probe meets while it stands. True when it stands.
bool patrol_turns(SceneObject& enemy, const PhysicsWorld& physics, float width, LayerMask mask);

}  // namespace torvund
