/*
 * Homes in on a target and ends by shots or by the ground. Shots arrive as triggers and lower
 * `Life`; every_frame then sees it used up, spawns the explosion and removes the object, while a
 * ground contact removes it with no explosion. Both paths use `shootTime`, so a counted shot also
 * delays the ground's effect.
 */
#include "bullets/bullet_follow.hpp"

#include <array>

#include "game_kit/hit_table.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

enum Reaction { kGone = 1 };

constexpr std::array kShotHits{
    HitRow{tags::kPower, true, -1, kUseUp | kHurt},
    HitRow{tags::kPower2, true, -2, kUseUp | kHurt},
    HitRow{tags::kPower3, true, -3, kUseUp | kHurt},
};
constexpr std::array kGroundHits{HitRow{.tag = tags::kSuelo, .gated = true, .reaction = kGone}};

}  // namespace

void BulletFollow::describe(FieldList<BulletFollow>& f) {
  f.add("Life", &BulletFollow::Life)
      .add("speed", &BulletFollow::speed)
      .add("shotInterval", &BulletFollow::shotInterval)
      .add("shootTime", &BulletFollow::shootTime)
      .add("explodePref", &BulletFollow::explodePref)
      .add("target", &BulletFollow::target)
      .add("flashing", &BulletFollow::flashing)
      .add("veces", &BulletFollow::veces);
}

void BulletFollow::created() { flashing = object().get<ParpadeoColor>(); }

void BulletFollow::first_frame() {
  SceneObject* hero = find_object(engine(), known::kFirstHero);
  // Chosen once: if the target later disappears, the projectile stays where it is.
  target = hero != nullptr ? hero : find_object(engine(), known::kRider);
}

void BulletFollow::every_frame() {
  SceneObject& self = object();
  if (SceneObject* goal = target.get()) {
    // At speed 2 a frame of 0.02 s moves it at most 0.04, stopping at the goal instead of passing
    // it.
    const Vec2 at = move_towards(self.position().xy(), goal->position().xy(), speed * engine().time().delta_time());
    self.set_position(Vec3(at, 0.0f));
  }
  // Content must give `Life` a value above 0, since the default 0 bursts on the first update.
  if (Life <= 0 && veces == 1.0f) {
    veces = 0.0f;
    engine().instantiate(explodePref, self.position(), self.rotation());
    engine().remove(&self);
  }
}

void BulletFollow::trigger_begin(const TriggerContact& c) {
  if (c.other == nullptr) return;
  apply_hits(kShotHits, *c.other,
             {.protection = shootTime, .interval = shotInterval, .life = &Life, .flashing = flashing.get()}, engine());
}

void BulletFollow::contact_begin(const Contact& c) {
  if (c.other == nullptr) return;
  apply_hits(kGroundHits, *c.other, {.protection = shootTime, .interval = shotInterval}, engine(), {},
             [this](int, SceneObject&) { engine().remove(&object()); });
}

}  // namespace torvund
