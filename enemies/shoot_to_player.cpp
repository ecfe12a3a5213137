#include "enemies/shoot_to_player.hpp"

#include <array>

#include "enemies/enemy_shooting.hpp"
#include "game_kit/hit_table.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

// The hero's shots are used up on it and only hold back its next shot; the block passes.
constexpr std::array kShotHits{
    HitRow{tags::kPower, true, 0, kHitSound | kUseUp | kProtect},
    HitRow{tags::kPower2, true, 0, kHitSound | kUseUp | kProtect},
    HitRow{tags::kPower3, true, 0, kHitSound | kUseUp | kProtect},
};

}  // namespace

void ShootToPlayer::describe(FieldList<ShootToPlayer>& f) {
  f.add("player", &ShootToPlayer::player)
      .add("bulletfire", &ShootToPlayer::bulletfire)
      .add("shotInterval", &ShootToPlayer::shotInterval)
      .add("shootTime", &ShootToPlayer::shootTime)
      .add("distPlayer", &ShootToPlayer::distPlayer)
      .add("m_FacingRight", &ShootToPlayer::m_FacingRight)
      .add("s_Shoot", &ShootToPlayer::s_Shoot)
      .add("s_Damage", &ShootToPlayer::s_Damage)
      .add("FXEnemy", &ShootToPlayer::FXEnemy);
}

ShootToPlayer::ShootToPlayer() {
  define_operation("FireShoot", [this] { FireShoot(); });
}

void ShootToPlayer::created() { player = find_hero_or_rider(engine()); }

void ShootToPlayer::every_frame() {
  const SceneObject* target = player.get();
  if (target == nullptr) return;
  SceneObject& self = object();
  const Vec2 here = self.position().xy();
  const Vec2 there = target->position().xy();
  distPlayer = (there - here).length();
  // Every frame in range schedules a run; the interval alone keeps the rate, so runs asked
  // for in the last second before the hero leaves still fire.
  if (distPlayer <= kRange) invoke("FireShoot", kAimDelay);
  face_toward(self, there, m_FacingRight);
}

void ShootToPlayer::trigger_begin(const TriggerContact& c) {
  if (c.other == nullptr) return;
  apply_hits(kShotHits, *c.other,
             {.protection = shootTime, .interval = shotInterval, .fx = FXEnemy.get(), .hit_sound = &s_Damage},
             engine());
}

void ShootToPlayer::FireShoot() {
  const SceneObject* target = player.get();
  const float now = engine().time().time();
  if (target == nullptr || !shootTime.ready(now)) return;
  play_once(FXEnemy.get(), s_Shoot);
  // The turret's bullet leaves from its local position, as if it were a world position.
  const Vec3 at = object().local_position();
  fire_bullet(engine(), bulletfire, at, target->position().xy() - at.xy());
  shootTime.start(now, shotInterval);
}

}  // namespace torvund
