/*
 * Drives the third boss: each frame checks for death, draws an attack while the arena is locked
 * and live holds, then runs the spread or the knife ring according to Attacks. One time reading
 * serves the whole frame, and each attack has its own cool-down, so neither delays the other. Hits
 * arrive through trigger_begin, and the death sequence can also be started as a named operation.
 */
#include "bosses/boss3.hpp"

#include "bosses/boss_fight.hpp"
#include "game_kit/well_known.hpp"
#include "platform/content/object_desc.hpp"
#include "platform/physics/body.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void Boss3::describe(FieldList<Boss3>& f) {
  f.add("Life", &Boss3::Life)
      .add("points", &Boss3::points)
      .add("shotInterval", &Boss3::shotInterval)
      .add("Attacks", &Boss3::Attacks)
      .add("RutinaTime", &Boss3::RutinaTime)
      .add("Attack2Time", &Boss3::Attack2Time)
      .add("Rutina2Time", &Boss3::Rutina2Time)
      .add("DamageTime", &Boss3::DamageTime)
      .add("live", &Boss3::live)
      .add("veces", &Boss3::veces)
      .add("activo", &Boss3::activo)
      .add("bullet", &Boss3::bullet)
      .add("KnifeCircle", &Boss3::KnifeCircle)
      .add("explodePref", &Boss3::explodePref)
      .add("ScreenVictory", &Boss3::ScreenVictory)
      .add("canvas", &Boss3::canvas)
      .add("ShooterPoint", &Boss3::ShooterPoint)
      .add("ShooterPoint2", &Boss3::ShooterPoint2)
      .add("ShooterPoint3", &Boss3::ShooterPoint3)
      .add("ShooterPoint4", &Boss3::ShooterPoint4)
      .add("ScripClamp", &Boss3::ScripClamp)
      .add("MusicScript", &Boss3::MusicScript)
      .add("varCharacter", &Boss3::varCharacter)
      .add("Boss_Anim", &Boss3::Boss_Anim)
      .add("rend", &Boss3::rend)
      .add("flashing", &Boss3::flashing)
      .add("FXBoss", &Boss3::FXBoss)
      .add("s_Damage", &Boss3::s_Damage)
      .add("s_Muerto", &Boss3::s_Muerto);
}

Boss3::Boss3() {
  define_operation("MuerteBoss", [this] { start(MuerteBoss()); });
}

void Boss3::created() {
  veces = true;
  ScripClamp = find(engine(), known::kMainCamera);
}

void Boss3::first_frame() {
  SceneObject& self = object();
  // The spread's muzzles are the first three children by index, so a child inserted before them
  // would become a muzzle. ShooterPoint4 is not looked up here and has to be set through its
  // described field.
  ShooterPoint = self.child(0);
  ShooterPoint2 = self.child(1);
  ShooterPoint3 = self.child(2);
  find_fight_parts(*this);
  if (!canvas) canvas = find(engine(), known::kCanvas);
  Boss_Anim = self.get<Animator>();
  rend = self.get<SpriteRenderer>();
}

void Boss3::every_frame() {
  die_once(*this);
  const float now = engine().time().time();
  if (arena_locked(ScripClamp.get()) && live) wake_and_draw_attack(*this, now);
  if (Attacks == 1 || Attacks == 3) spread(now);
  if (Attacks == 2) knife_ring(now);
}

void Boss3::spread(float now) {
  if (!Attack2Time.ready(now)) return;
  const ObjectDesc* desc = bullet.desc();
  // The first bullet takes the template's own place and rotation. Without a template, first stays
  // null and the loop below spawns nothing.
  SceneObject* first = desc != nullptr ? engine().instantiate(bullet, desc->position, desc->rotation) : nullptr;
  Vec2 push{};
  if (first != nullptr) {
    const Vec3 right = object().right();
    // The push scales with the length of the current frame: a right axis of (1, 0) and a frame of
    // 0.02 s give 5 * 0.02, so (0.1, 0).
    push = Vec2{right.x, right.y} * (kSpreadPush * engine().time().delta_time());
    if (Body* body = first->get<Body>()) body->set_velocity(push);
  }
  // The other three leave the muzzles as the first one left the template: same push.
  for (const ObjectRef& muzzle : {ShooterPoint, ShooterPoint2, ShooterPoint3}) {
    const SceneObject* at = muzzle.get();
    if (at == nullptr || first == nullptr) continue;
    SceneObject* copy = engine().instantiate(bullet, at->position(), at->rotation());
    if (copy == nullptr) continue;
    if (Body* body = copy->get<Body>()) body->set_velocity(push);
  }
  // Started even when nothing could be spawned, so an empty template is tried once per interval
  // and not on every frame.
  Attack2Time.start(now, shotInterval);
}

void Boss3::knife_ring(float now) {
  if (!Rutina2Time.ready(now)) return;
  if (const SceneObject* at = ShooterPoint4.get()) {
    SceneObject* ring = engine().instantiate(KnifeCircle, at->position(), at->rotation());
    // Negating x on the new ring mirrors it: a scale of (2, 2, 1) becomes (-2, 2, 1).
    if (ring != nullptr && knife_mirrored_) {
      Vec3 s = ring->local_scale();
      s.x = -s.x;
      ring->set_local_scale(s);
    }
  }
  // Flips after each attempt, starting from false: the first ring is plain, the second mirrored,
  // the third plain.
  knife_mirrored_ = !knife_mirrored_;
  Rutina2Time.start(now, shotInterval);
}

void Boss3::trigger_begin(const TriggerContact& c) {
  if (c.other == nullptr) return;
  apply_hits(kBossMagicHits, *c.other, boss_hit_target(*this), engine());
}

// Boss2 ends through the same helper, so a change to fade_out_death reaches both bosses.
Sequence Boss3::MuerteBoss() { return fade_out_death(*this); }

}  // namespace torvund
