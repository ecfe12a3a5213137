/*
 * Probes ahead of a walking host with a ray and makes it turn, stop and shoot, or walk on. The
 * first frame gathers the references; every_frame then copies the host's state, casts the ray and
 * acts on the hit. A stop is a host speed of 0, which SpeedHuesped lifts after its delay, while
 * veces keeps every_frame from starting that sequence twice.
 */
#include "enemies/detect_enemy_shoot.hpp"

#include "enemies/enemy_probe.hpp"
#include "enemies/enemy_shooting.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void DetectEnemyShoot::describe(FieldList<DetectEnemyShoot>& f) {
  f.add("Huesped", &DetectEnemyShoot::Huesped)
      .add("ScripEnemy", &DetectEnemyShoot::ScripEnemy)
      .add("Mage", &DetectEnemyShoot::Mage)
      .add("myWidth", &DetectEnemyShoot::myWidth)
      .add("extra", &DetectEnemyShoot::extra)
      .add("enemyMask", &DetectEnemyShoot::enemyMask)
      .add("bulletfire", &DetectEnemyShoot::bulletfire)
      .add("shotInterval", &DetectEnemyShoot::shotInterval)
      .add("shootTime", &DetectEnemyShoot::shootTime)
      .add("veces", &DetectEnemyShoot::veces)
      .add("AniEnemy", &DetectEnemyShoot::AniEnemy)
      .add("myTrans", &DetectEnemyShoot::myTrans)
      .add("dir", &DetectEnemyShoot::dir)
      .add("VelocidadHuesped", &DetectEnemyShoot::VelocidadHuesped)
      .add("lineCastPos", &DetectEnemyShoot::lineCastPos);
}

DetectEnemyShoot::DetectEnemyShoot() {
  define_operation("FireShoot", [this] { FireShoot(); });
  define_operation("SpeedHuesped", [this] { start(SpeedHuesped()); });
}

void DetectEnemyShoot::first_frame() {
  SceneObject* host = object().parent();
  Huesped = host;
  ScripEnemy = host ? host->get<EnemyMovement1>() : nullptr;
  Mage = find(engine(), known::kFirstHero);
  if (host != nullptr) myWidth = half_sprite_width(*host);
  if (EnemyMovement1* e = ScripEnemy.get()) enemyMask = e->enemyMask;
}

void DetectEnemyShoot::every_frame() {
  EnemyMovement1* host = ScripEnemy.get();
  if (host == nullptr) return;
  SceneObject& self = object();
  AniEnemy = host->enemy_Anim;
  myTrans = &self;
  dir = host->direction;
  // Copied before the probe, so on the frame that stops the host this still holds the walking
  // speed.
  VelocidadHuesped = host->speed;

  // myWidth sets both offset and reach: at 0.5 with extra 8, the ray starts 4 units along and is
  // 0.5 long.
  lineCastPos = (self.position() + self.right() * (myWidth * extra)).xy();
  hit2 = engine().physics().ray_cast(lineCastPos, dir, myWidth, enemyMask);
  if (hit2) {
    const SceneObject* seen = hit2->object;
    if (seen == nullptr) return;
    if (seen->compare_tag(tags::kSuelo) || seen->compare_tag(tags::kObstaculo) || seen->compare_tag(tags::kPoison)) {
      host->RotateEnemy();
    } else if (seen->compare_tag(tags::kPlayer)) {
      host->speed = 0.0f;
      // Called on every frame the hero is in the ray; the cooldown sets the rate of fire.
      FireShoot();
      if (Animator* anim = AniEnemy.get()) anim->set_bool("Attack", true);
    }
  } else if (VelocidadHuesped == 0.0f && veces == 1) {
    // The sequence sets veces back to 1 only after its wait, so clearing it after the start is in
    // time.
    start(SpeedHuesped());
    veces = 0;
  }
}

void DetectEnemyShoot::FireShoot() {
  const float now = engine().time().time();
  if (!Mage || !shootTime.ready(now)) return;
  fire_bullet(engine(), bulletfire, object().position(), dir);
  shootTime.start(now, shotInterval);
}

Sequence DetectEnemyShoot::SpeedHuesped() {
  co_await wait(kResumeDelay);
  // The host may have gone during the wait. If the hero is in the ray again, the next probe sets
  // the speed back to 0.
  if (EnemyMovement1* host = ScripEnemy.get()) host->speed = EnemyMovement1::kWalkSpeed;
  veces = 1;
  if (Animator* anim = AniEnemy.get()) anim->set_bool("Attack", false);
}

}  // namespace torvund
