/*
 * Runs the first boss's fight frame by frame: a draw puts a value into Attacks, and the matching
 * method acts on it until another value is drawn. Outside the menus, every_frame checks for death,
 * turns the boss, draws if the camera is locked and live holds, then dispatches. Hits arrive
 * separately through trigger_begin. The death is a timed sequence that idles Attacks before it
 * raises the death animation, because attack methods write the same animator flag.
 */
#include "bosses/boss1.hpp"

#include "bosses/boss_fight.hpp"
#include "enemies/enemy_shooting.hpp"
#include "game_kit/hit_table.hpp"
#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/spawn.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

// The four waits of MuerteBoss in the order they run: 0.2 + 0.2 + 1.0 + 3.0 = 4.4 s from its start
// to the victory panel, so changing one shifts the steps after it.
constexpr float kBeforeSound = 0.2f;
constexpr float kBeforeDeath = 0.2f;
constexpr float kBeforeExplosion = 1.0f;
constexpr float kBeforePanel = 3.0f;

}  // namespace

// ScripClamp and scripClamp differ only in case and are two separate fields: the first is read for
// the arena lock, the second is what set_shake writes through.
void Boss1::describe(FieldList<Boss1>& f) {
  f.add("Life", &Boss1::Life)
      .add("points", &Boss1::points)
      .add("shotInterval", &Boss1::shotInterval)
      .add("Attacks", &Boss1::Attacks)
      .add("RutinaTime", &Boss1::RutinaTime)
      .add("shootTime", &Boss1::shootTime)
      .add("Attack2Time", &Boss1::Attack2Time)
      .add("DamageTime", &Boss1::DamageTime)
      .add("m_FacingRight", &Boss1::m_FacingRight)
      .add("live", &Boss1::live)
      .add("veces", &Boss1::veces)
      .add("bulletfire", &Boss1::bulletfire)
      .add("faces_bullet", &Boss1::faces_bullet)
      .add("FX", &Boss1::FX)
      .add("explodePref", &Boss1::explodePref)
      .add("ScreenVictory", &Boss1::ScreenVictory)
      .add("canvas", &Boss1::canvas)
      .add("ShooterPoint", &Boss1::ShooterPoint)
      .add("Player", &Boss1::Player)
      .add("ScripClamp", &Boss1::ScripClamp)
      .add("scripClamp", &Boss1::scripClamp)
      .add("MusicScript", &Boss1::MusicScript)
      .add("varCharacter", &Boss1::varCharacter)
      .add("Boss_Anim", &Boss1::Boss_Anim)
      .add("rend", &Boss1::rend)
      .add("flashing", &Boss1::flashing)
      .add("FXBoss", &Boss1::FXBoss)
      .add("s_Shoot", &Boss1::s_Shoot)
      .add("s_Salto", &Boss1::s_Salto)
      .add("s_Ataque_Sp", &Boss1::s_Ataque_Sp)
      .add("s_Damage", &Boss1::s_Damage)
      .add("s_Muerto", &Boss1::s_Muerto);
}

void Boss1::created() {
  veces = true;
  ScripClamp = find(engine(), known::kMainCamera);
}

void Boss1::first_frame() {
  SceneObject& self = object();
  ShooterPoint = self.child(0);
  Player = find_object(engine(), known::kFirstHero);
  scripClamp = find(engine(), known::kMainCamera);
  find_fight_parts(*this);
  Boss_Anim = self.get<Animator>();
  rend = self.get<SpriteRenderer>();
}

void Boss1::every_frame() {
  // Held still under the pause and game-over menus; the camera, which quakes even while time
  // stands still, is steadied until the fight goes on.
  if (pause_or_game_over_open(engine())) {
    // Ataque2 raises the flag again on each frame it runs, so a rain interrupted by a menu shakes
    // again afterwards. Returning here also holds back die_once until the menu closes.
    set_shake(false);
    return;
  }
  const float now = engine().time().time();
  die_once(*this);
  Flip();
  // Only the draw is gated; the switch below runs whatever Attacks holds, so a fresh draw can act
  // in the same frame.
  if (arena_locked(ScripClamp.get()) && live) draw_attack(*this, now);
  switch (Attacks) {
    case kAimedShot: FireShoot(); break;
    case kJump: Salto(); break;
    case kRain: Ataque2(); break;
    default: break;
  }
}

void Boss1::Flip() {
  if (SceneObject* hero = Player.get()) face_toward(object(), hero->position().xy(), m_FacingRight);
}

void Boss1::FireShoot() {
  set_shake(false);
  set_anim("Shoot", true);
  set_anim("Attack2", false);
  set_anim("Dead", false);
  SceneObject* hero = Player.get();
  const float now = engine().time().time();
  // The animator flags above are written on each call, the shot only follows once the cool-down
  // has run out. Leaving for want of a hero does not start the cool-down.
  if (hero == nullptr || !shootTime.ready(now)) return;
  play_once(FXBoss, s_Shoot);
  const SceneObject* muzzle = ShooterPoint.get();
  const Vec3 at = muzzle != nullptr ? muzzle->position() : object().position();
  // The aim is the offset from muzzle to hero, not normalised here: muzzle (2, 1) and hero (-4, 1)
  // give (-6, 0).
  fire_bullet(engine(), bulletfire, at, hero->position().xy() - at.xy());
  shootTime.start(now, shotInterval);
}

void Boss1::Salto() {
  set_shake(false);
  set_anim("Shoot", false);
  const float now = engine().time().time();
  if (!Player || !shootTime.ready(now)) return;
  play_once(FXBoss, s_Salto);
  SceneObject& self = object();
  const float x = engine().random().range_float(kJumpMinX, kJumpMaxX);
  // x is an absolute place in the arena, y is relative: from y = -1 the boss arrives at y = 1. The
  // effect is created after the move, so it shows at the arrival point.
  self.set_position({x, self.position().y + kJumpRise, 0.0f});
  engine().instantiate(FX, self.position(), self.rotation());
  shootTime.start(now, shotInterval);
}

void Boss1::Ataque2() {
  set_shake(true);
  set_anim("Shoot", false);
  set_anim("Attack2", true);
  set_anim("Dead", false);
  const float now = engine().time().time();
  if (!Player || !Attack2Time.ready(now)) return;
  play_once(FXBoss, s_Ataque_Sp);
  const float x = engine().random().range_float(kRainMinX, kRainMaxX);
  spawn(engine(), faces_bullet, {x, kRainY, 0.0f});
  Attack2Time.start(now, shotInterval);
}

void Boss1::trigger_begin(const TriggerContact& c) {
  if (c.other == nullptr) return;
  apply_hits(kBossMagicHits, *c.other, boss_hit_target(*this), engine());
}

Sequence Boss1::MuerteBoss() {
  set_shake(false);
  co_await wait(kBeforeSound);
  play_once(FXBoss, s_Muerto);
  // FireShoot and Ataque2 write "Dead" as false on each frame they run, so Attacks has to be idle
  // before "Dead" is raised below.
  Attacks = kIdle;
  pay_points(varCharacter.get(), points);
  co_await wait(kBeforeDeath);
  set_anim("Dead", true);
  co_await wait(kBeforeExplosion);
  SceneObject& self = object();
  // Alpha 0 hides the sprite while the object stays, as this sequence still has to wait and open
  // the panel.
  if (SpriteRenderer* r = rend.get()) r->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
  engine().instantiate(explodePref, self.position(), self.rotation());
  co_await wait(kBeforePanel);
  // A panel outside every canvas is never drawn: without one set, the stage's "Canvas".
  SceneObject* under = canvas.get();
  if (under == nullptr) under = find(engine(), known::kCanvas);
  open_victory(*this, MusicScript.get(), ScreenVictory, under);
}

void Boss1::set_shake(bool on) {
  if (ClampCamera* camera = scripClamp.get()) camera->shake = on;
}

void Boss1::set_anim(const char* parameter, bool value) {
  if (Animator* anim = Boss_Anim.get()) anim->set_bool(parameter, value);
}

}  // namespace torvund
