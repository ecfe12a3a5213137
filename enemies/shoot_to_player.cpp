#include "enemies/shoot_to_player.hpp"

#include "enemies/enemy_rewards.hpp"
#include "enemies/translate_bullet.hpp"
#include "platform/content/object_desc.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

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

void ShootToPlayer::created() {
  SceneObject* target = engine().find("Torvund_player");
  if (target == nullptr) target = engine().find("PlayerMoto");
  player = target;
}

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
  if ((here.x < there.x && m_FacingRight) || (here.x > there.x && !m_FacingRight)) {
    Vec3 s = self.local_scale();
    s.x = -s.x;
    self.set_local_scale(s);
    m_FacingRight = !m_FacingRight;
  }
}

void ShootToPlayer::trigger_begin(const TriggerContact& c) {
  SceneObject* other = c.other;
  if (other == nullptr) return;
  if (!other->compare_tag("Power") && !other->compare_tag("Power2") && !other->compare_tag("Power3")) return;
  const float now = engine().time().time();
  if (now < shootTime) return;
  play_once(FXEnemy.get(), s_Damage);
  engine().remove(other);
  shootTime = now + shotInterval;
}

void ShootToPlayer::FireShoot() {
  const SceneObject* target = player.get();
  const float now = engine().time().time();
  if (target == nullptr || now < shootTime) return;
  play_once(FXEnemy.get(), s_Shoot);
  const Quat own = bulletfire.desc() ? bulletfire.desc()->rotation : Quat{};
  if (SceneObject* bullet = engine().instantiate(bulletfire, object().local_position(), own)) {
    if (auto* b = bullet->get<TranslateBullet>()) {
      b->m_direction = (target->position().xy() - bullet->position().xy()).normalized();
      b->isReady = true;
    }
  }
  shootTime = now + shotInterval;
}

}  // namespace torvund
