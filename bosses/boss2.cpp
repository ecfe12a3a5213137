/*
 * Drives the second boss: each frame it checks for death, turns the boss to the hero, draws an
 * attack while the arena is locked and live holds, then performs the one in Attacks. The draw
 * comes before run_attack, so a new attack can act in the frame it is drawn. Contacts go through a
 * hit table whose water row also reports back to this code, which answers with a splash. The death
 * sequence is also registered as a named operation.
 */
#include "bosses/boss2.hpp"

#include <array>

#include "bosses/boss_fight.hpp"
#include "game_kit/spawn.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

// Links the water row below to the callback in trigger_begin. Both must use the same number, or
// the water would show no splash.
constexpr int kSplash = 1;

// The magic rows, then water: a splash that opens the protection time and costs nothing.
constexpr auto kHits = join_rows(
    kBossMagicHits, std::array{HitRow{.tag = tags::kAgua, .gated = true, .effects = kProtect, .reaction = kSplash}});

}  // namespace

void Boss2::describe(FieldList<Boss2>& f) {
  f.add("Life", &Boss2::Life)
      .add("points", &Boss2::points)
      .add("shotInterval", &Boss2::shotInterval)
      .add("Attacks", &Boss2::Attacks)
      .add("RutinaTime", &Boss2::RutinaTime)
      .add("shootTime", &Boss2::shootTime)
      .add("Attack2Time", &Boss2::Attack2Time)
      .add("DamageTime", &Boss2::DamageTime)
      .add("m_FacingRight", &Boss2::m_FacingRight)
      .add("live", &Boss2::live)
      .add("veces", &Boss2::veces)
      .add("activo", &Boss2::activo)
      .add("Hat_bullet", &Boss2::Hat_bullet)
      .add("wave_bullet", &Boss2::wave_bullet)
      .add("splash", &Boss2::splash)
      .add("explodePref", &Boss2::explodePref)
      .add("ScreenVictory", &Boss2::ScreenVictory)
      .add("canvas", &Boss2::canvas)
      .add("ShooterPoint", &Boss2::ShooterPoint)
      .add("Player", &Boss2::Player)
      .add("ScripClamp", &Boss2::ScripClamp)
      .add("MusicScript", &Boss2::MusicScript)
      .add("varCharacter", &Boss2::varCharacter)
      .add("Boss_Anim", &Boss2::Boss_Anim)
      .add("rend", &Boss2::rend)
      .add("flashing", &Boss2::flashing)
      .add("FXBoss", &Boss2::FXBoss)
      .add("s_Damage", &Boss2::s_Damage)
      .add("s_Muerto", &Boss2::s_Muerto);
}

Boss2::Boss2() {
  // The lambda keeps this, so the operation acts on the very object that registered it.
  define_operation("MuerteBoss", [this] { start(MuerteBoss()); });
}

void Boss2::created() {
  veces = true;
  ScripClamp = find(engine(), known::kMainCamera);
}

void Boss2::first_frame() {
  SceneObject& self = object();
  ShooterPoint = self.child(0);
  Player = find(engine(), known::kFirstHero);
  find_fight_parts(*this);
  // A canvas that is already set wins; the search only fills an empty one.
  if (!canvas) canvas = find(engine(), known::kCanvas);
  Boss_Anim = self.get<Animator>();
  rend = self.get<SpriteRenderer>();
}

void Boss2::every_frame() {
  die_once(*this);
  if (SceneObject* hero = Player.get()) face_hero(object(), hero->position().x, m_FacingRight);
  const float now = engine().time().time();
  if (arena_locked(ScripClamp.get()) && live) wake_and_draw_attack(*this, now);
  run_attack();
}

void Boss2::set_selection(int attack) {
  Animator* anim = Boss_Anim.get();
  if (anim == nullptr) return;
  // For attacks 1 to 3 exactly one flag is true: attack 2 gives false, true, false.
  anim->set_bool("sel1", attack == 1);
  anim->set_bool("sel2", attack == 2);
  anim->set_bool("sel3", attack == 3);
}

void Boss2::run_attack() {
  if (Attacks < 1 || Attacks > 3) return;
  set_selection(Attacks);
  const float now = engine().time().time();
  // Attack 1 matches neither branch and so stays a gesture. Hat and wave have separate cool-downs:
  // with 0.5 s, a hat at 4.0 bars the next hat until 4.5 but does not delay a wave drawn at 4.2.
  if (Attacks == 2 && Attack2Time.ready(now)) {
    const SceneObject* muzzle = ShooterPoint.get();
    const Vec3 at = muzzle != nullptr ? muzzle->position() : object().position();
    spawn(engine(), Hat_bullet, {at.x, at.y, 0.0f});
    Attack2Time.start(now, shotInterval);
  } else if (Attacks == 3 && shootTime.ready(now)) {
    engine().instantiate(wave_bullet, object().position(), object().rotation());
    shootTime.start(now, shotInterval);
  }
}

void Boss2::trigger_begin(const TriggerContact& c) {
  if (c.other == nullptr) return;
  apply_hits(kHits, *c.other, boss_hit_target(*this), engine(), {}, [this](int reaction, SceneObject&) {
    // The splash appears at the boss's own position, not at that of the water.
    if (reaction == kSplash) engine().instantiate(splash, object().position(), object().rotation());
  });
}

Sequence Boss2::MuerteBoss() { return fade_out_death(*this); }

}  // namespace torvund
