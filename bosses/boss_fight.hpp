#pragma once

#include <array>

#include "game_kit/hit_table.hpp"
#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/animation/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/scene/field_traits.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

class Component;
class ClampCamera;
class ControlOST;

// What the later bosses share with the first: the hero's four magic shots take 1, 2, 3 and 5
// hit points, each only outside the boss's protection time, and a counted hit uses the shot
// up, plays the hit sound, pays the boss's points, tints it and starts the protection again.
inline constexpr std::array kBossMagicHits =
    join_rows(kHeroShotHits, std::array{HitRow{tags::kPower4, true, -5, kPayingHit | kHurt}});

// Whether the main camera has left the hero and holds on the arena: the fight is on. No camera,
// no fight.
bool arena_locked(const ClampCamera* camera);

// The end of a won fight: the victory music, the victory panel under `canvas` in its own local
// placement, and the boss gone.
void open_victory(Component& boss, ControlOST* music, const TemplateRef& panel, SceneObject* canvas);

// Boss art faces left at a positive x scale: `facing_right` true means the art is unmirrored.
// Mirrors the boss so that it ends turned toward `hero_x`; level with the hero, nothing turns.
void face_hero(SceneObject& boss, float hero_x, bool& facing_right);

// The pieces below read a boss through the field names every boss keeps (content and the dump
// know them): `Life`, `points`, `shotInterval`, `DamageTime`, `live`, `veces`, `Attacks`,
// `RutinaTime`, `varCharacter`, `FXBoss`, `s_Damage`, `flashing`, and `MuerteBoss()`.

// The first frame's look-ups every boss makes: the music, the score, its own tint and sound.
template <class Boss>
void find_fight_parts(Boss& boss) {
  boss.MusicScript = find(boss.engine(), known::kMusic);
  boss.varCharacter = find(boss.engine(), known::kControl);
  boss.flashing = boss.object().template get<ParpadeoColor>();
  boss.FXBoss = boss.object().template get<AudioSource>();
}

// Whom a boss's hit rows act on: its hit points, its protection time opened for `shotInterval`,
// its points, its hit sound and its tint.
template <class Boss>
HitTarget boss_hit_target(Boss& boss) {
  return HitTarget{.protection = boss.DamageTime,
                   .interval = boss.shotInterval,
                   .life = &boss.Life,
                   .points = boss.points,
                   .score = boss.varCharacter.get(),
                   .fx = boss.FXBoss.get(),
                   .hit_sound = &boss.s_Damage,
                   .flashing = boss.flashing.get()};
}

// At no hit points the death runs once; `live` false ends the attack draws.
template <class Boss>
void die_once(Boss& boss) {
  if (boss.Life > 0 || !boss.veces) return;
  boss.live = false;
  boss.start(boss.MuerteBoss());
  boss.veces = false;
}

// Every `shotInterval` the next attack: 0 rest, 1 to 3 the boss's own three.
template <class Boss>
void draw_attack(Boss& boss, float now) {
  if (!boss.RutinaTime.ready(now)) return;
  boss.Attacks = boss.engine().random().range_int(0, 4);
  boss.RutinaTime.start(now, boss.shotInterval);
}

// The bosses that wake with the fight raise "activo" once, then draw their attacks.
template <class Boss>
void wake_and_draw_attack(Boss& boss, float now) {
  if (!boss.activo) {
    if (Animator* anim = boss.Boss_Anim.get()) anim->set_bool("activo", true);
    boss.activo = true;
  }
  draw_attack(boss, now);
}

// The death of the citadel's bosses: the death sound 0.2 s after the blow and no more attacks,
// a second later the boss gone dark, its last points and the explosion, a second after that the
// victory.
template <class Boss>
Sequence fade_out_death(Boss& boss) {
  co_await wait(0.2f);
  play_once(boss.FXBoss, boss.s_Muerto);
  boss.Attacks = 0;
  co_await wait(1.0f);
  if (SpriteRenderer* sprite = boss.rend.get()) sprite->color = {0, 0, 0, 0};
  pay_points(boss.varCharacter.get(), boss.points);
  boss.engine().instantiate(boss.explodePref, boss.object().position(), boss.object().rotation());
  co_await wait(1.0f);
  open_victory(boss, boss.MusicScript.get(), boss.ScreenVictory, boss.canvas.get());
}

}  // namespace torvund
