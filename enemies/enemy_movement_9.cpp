/*
 * Makes a body hop in answer to solid contacts and flinch in answer to triggers. The first frame
 * gathers the object's own parts, after which each frame copies the body's vertical speed to the
 * animator. The two contact handlers are independent: hits never touch the motion, and hops ignore
 * the protection time.
 */
#include "enemies/enemy_movement_9.hpp"

#include <array>

#include "enemies/enemy_kit.hpp"

namespace torvund {
namespace {

constexpr unsigned kFlinch = kHitSound | kUseUp | kHurt;

// The lethal row lacks the hit sound and the use-up flag, so what touched it stays in play.
constexpr std::array kTriggerHits{
    HitRow{tags::kPower, true, 0, kFlinch},
    HitRow{tags::kPower2, true, 0, kFlinch},
    HitRow{tags::kPower3, true, 0, kFlinch},
    HitRow{tags::kLetalDamage, true, 0, kHurt},
};

}  // namespace

void EnemyMovement9::describe(FieldList<EnemyMovement9>& f) {
  f.add("JumpSpeed", &EnemyMovement9::JumpSpeed)
      .add("shotInterval", &EnemyMovement9::shotInterval)
      .add("DamageTime", &EnemyMovement9::DamageTime)
      .add("Damage", &EnemyMovement9::Damage)
      .add("FXSpider", &EnemyMovement9::FXSpider)
      .add("pcolor", &EnemyMovement9::pcolor)
      .add("myBody", &EnemyMovement9::myBody)
      .add("Anim", &EnemyMovement9::Anim)
      .add("vVel", &EnemyMovement9::vVel);
}

EnemyMovement9::EnemyMovement9() {
  // The operation holds a pointer to this component, so it must not be run after the component is
  // gone.
  define_operation("JumpEnemy", [this] { JumpEnemy(); });
}

void EnemyMovement9::first_frame() {
  SceneObject& self = object();
  FXSpider = self.get<AudioSource>();
  pcolor = self.get<ParpadeoColor>();
  myBody = self.get<Body>();
  Anim = self.get<Animator>();
}

void EnemyMovement9::every_frame() {
  // Without a body vVel keeps its last value, 0 at the start, and the animator still receives it.
  if (Body* body = myBody.get()) vVel = body->velocity().y;
  if (Animator* anim = Anim.get()) anim->set_float("salto", vVel);
}

void EnemyMovement9::trigger_begin(const TriggerContact& c) {
  if (c.other == nullptr) return;
  // No life, points or score is given, so a hit has no count to lower and nothing to pay into.
  const HitTarget target{.protection = DamageTime,
                         .interval = shotInterval,
                         .fx = FXSpider.get(),
                         .hit_sound = &Damage,
                         .flashing = pcolor.get()};
  apply_hits(kTriggerHits, *c.other, target, engine());
}

void EnemyMovement9::contact_begin(const Contact& c) {
  if (c.other == nullptr) return;
  // Ground and another enemy each give one hop.
  if (c.other->compare_tag(tags::kSuelo)) JumpEnemy();
  if (c.other->compare_tag(tags::kEnemy)) JumpEnemy();
}

void EnemyMovement9::JumpEnemy() {
  // A spider placed on the ground lands before its first frame: without its own body then,
  // that first landing would be lost and it would never hop at all.
  Body* body = myBody ? myBody.get() : object().get<Body>();
  if (body != nullptr) jump(*body, JumpSpeed);
}

}  // namespace torvund
