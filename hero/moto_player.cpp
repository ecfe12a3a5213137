/*
 * Drives the motorcycle rider: each frame it checks for death, then steers, shoots and watches for
 * a deadly fall, while hits arrive separately through take_hits. The lives are kept in LifeSystem:
 * hits go to LostLife, a fall writes the count directly, and the Dead flag comes back through
 * dead(). One cool-down, shootTime, serves both shooting and hits, so firing a shot also closes
 * the gated hit rows for a moment.
 */
#include "hero/moto_player.hpp"

#include <algorithm>

#include "effects/parpadeo.hpp"
#include "game_kit/hit_table.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "hero/translate_bullets_moto.hpp"
#include "level/clamp_camera.hpp"
#include "platform/content/object_desc.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/ui/bar.hpp"

namespace torvund {
namespace {

constexpr int kBlinkTimes = 5;
constexpr float kBlinkStep = 0.05f;
constexpr float kShakeAfter = 0.2f;
constexpr float kShakeFor = 1.0f;

// The lives a row takes count as hit points lost; the sound is the damage reaction, which
// every hazard gives at once and an enemy only outside the cool-down.
constexpr HitRow kSolidHits[] = {
    {tags::kEnemy, true, 0, kHitSound | kProtect},
};
// Gating applies to a whole row, so each hazard has two: an open one for the sound and a gated one
// for the loss. kLetalDamage takes 3, as many lives as the hero can hold.
constexpr HitRow kTriggerHits[] = {
    {tags::kTrees, false, 0, kHitSound},       {tags::kTrees, true, -1, kProtect},
    {tags::kSoftDamage, false, 0, kHitSound},  {tags::kSoftDamage, true, -1, kProtect},
    {tags::kLetalDamage, false, 0, kHitSound}, {tags::kLetalDamage, true, -3, kProtect},
    {tags::kSoftDamage2, false, 0, kHitSound}, {tags::kSoftDamage2, true, -1, kProtect | kUseUp},
};

Quat own_rotation(const TemplateRef& t) { return t.desc() != nullptr ? t.desc()->rotation : Quat{}; }

}  // namespace

void MotoPlayer::describe(FieldList<MotoPlayer>& f) {
  f.add("m_MaxSpeed", &MotoPlayer::m_MaxSpeed)
      .add("m_Rigidbody2D", &MotoPlayer::m_Rigidbody2D)
      .add("varControl", &MotoPlayer::varControl)
      .add("flashing", &MotoPlayer::flashing)
      .add("m_LifeSystem", &MotoPlayer::m_LifeSystem)
      .add("c_LifeSystem", &MotoPlayer::c_LifeSystem)
      .add("varVidas", &MotoPlayer::varVidas)
      .add("bulletPrefab", &MotoPlayer::bulletPrefab)
      .add("pointerShoot", &MotoPlayer::pointerShoot)
      .add("shotInterval", &MotoPlayer::shotInterval)
      .add("shootTime", &MotoPlayer::shootTime)
      .add("spell", &MotoPlayer::spell)
      .add("move", &MotoPlayer::move)
      .add("veces", &MotoPlayer::veces)
      .add("BonesMe", &MotoPlayer::BonesMe)
      .add("Hair_states", &MotoPlayer::Hair_states)
      .add("FXPlayer", &MotoPlayer::FXPlayer)
      .add("s_Shoot", &MotoPlayer::s_Shoot)
      .add("s_Damage", &MotoPlayer::s_Damage)
      .add("scripClamp", &MotoPlayer::scripClamp)
      .add("Hair_hurt", &MotoPlayer::Hair_hurt);
}

void MotoPlayer::created() {
  Engine& e = engine();
  m_Rigidbody2D = object().get<Body>();
  varControl = find(e, known::kControl);
  flashing = object().get<Parpadeo>();
  // A source set in content wins; the rider's own is the fallback.
  if (FXPlayer.get() == nullptr) FXPlayer = object().get<AudioSource>();
  // A scene cannot point into the HUD's template copy, where the life system lives.
  if (!m_LifeSystem) m_LifeSystem = find_object(e, known::kHeart);
  SceneObject* lives = m_LifeSystem.get();
  c_LifeSystem = lives != nullptr ? lives->get<LifeSystem>() : nullptr;
}

void MotoPlayer::first_frame() {
  // This reference receives the lost lives, while c_LifeSystem, taken at creation, answers dead().
  varVidas = find(engine(), known::kHeart);
  scripClamp = find(engine(), known::kMainCamera);
  // The hair blinks with the rider it hangs on.
  if (const SceneObject* hair = object().find_child("Hair")) Hair_hurt = hair->get<Parpadeo>();
}

// Without a life system the rider counts as alive.
bool MotoPlayer::dead() const {
  const LifeSystem* lives = c_LifeSystem.get();
  return lives != nullptr && lives->Dead;
}

void MotoPlayer::every_frame() {
  // Read once, so the animation and the early return agree within the frame. A dead rider is still
  // shown as dead but no longer steers or shoots.
  const bool dead_now = dead();
  show_death(dead_now);
  if (dead_now) return;
  steer();
  shoot();
  fall_death();
}

void MotoPlayer::show_death(bool dead_now) {
  set_death(dead_now);
  if (!dead_now) {
    Hair_states = 0;
    return;
  }
  Hair_states = 2;
  // A one-shot guard shared with fall_death: a fall has already set it to 0, so no BonesMe copy is
  // made after one.
  if (veces == 1.0f) {
    engine().instantiate(BonesMe, object().position(), object().rotation());
    veces = 0.0f;
  }
}

void MotoPlayer::steer() {
  move = engine().input().axis("XboxLeftStickHorizontal");
  // Only the sideways speed is set; the vertical one is left to physics, and fall_death depends on
  // it.
  if (Body* body = m_Rigidbody2D.get()) body->set_velocity({move * m_MaxSpeed, body->velocity().y});
  // Leaning into the turn: clockwise (negative) to the right.
  Vec3 angles = object().local_rotation().to_euler();
  // The tilt has no steps between: the slightest push gives all of kTilt, and only exactly 0 is
  // upright.
  angles.z = move > 0.0f ? -kTilt : (move < 0.0f ? kTilt : 0.0f);
  object().set_local_euler(angles);
}

void MotoPlayer::shoot() {
  Engine& e = engine();
  if (!e.input().button("XboxX")) {
    spell = false;
    return;
  }
  // Follows the button rather than the shot: it is true while the button is held, even if the
  // cool-down or cargaSpell stops the shot.
  spell = true;
  const float now = e.time().time();
  ControlGeneralJuego* control = varControl.get();
  if (!shootTime.ready(now) || (control != nullptr && control->cargaSpell)) return;
  if (control != nullptr) {
    if (Bar* bar = control->BarSpell.get()) bar->set_fill(bar->fill - kShotCost);
  }
  play_once(FXPlayer, s_Shoot);
  const Vec3 at = object().position();
  if (SceneObject* shot = e.instantiate(bulletPrefab, at, own_rotation(bulletPrefab))) {
    if (auto* flight = shot->get<TranslateBulletsMoto>()) {
      const SceneObject* pointer = pointerShoot.get();
      const Vec3 target = pointer != nullptr ? pointer->position() : at;
      // The plain difference, not normalized here: a shot at (2, 0) with the pointer at (5, 1)
      // gets (3, 1).
      flight->SetDirection(target.xy() - shot->position().xy());
    }
  }
  shootTime.start(now, shotInterval);
}

void MotoPlayer::fall_death() {
  Body* body = m_Rigidbody2D.get();
  if (body == nullptr || body->velocity().y >= kFallDeathSpeed || veces != 1.0f) return;
  // Written directly instead of through LostLife, whose cool-down could hold the death back. The
  // rider counts as dead only once LifeSystem raises Dead.
  LifeSystem::lifeNumbers = 0;
  veces = 0.0f;
  // Holds the body where the fall was detected; nothing in this class releases it.
  body->add_constraints(Body::freeze_position);
}

void MotoPlayer::set_death(bool on) {
  if (Animator* anim = object().get<Animator>()) anim->set_bool("Death", on);
}

// Runs across frames: the shake starts 0.2 s after the hit and ends 1 s later. The camera is
// fetched again after each wait because it may be gone by then.
Sequence MotoPlayer::ImpactTrees() {
  co_await wait(kShakeAfter);
  if (ClampCamera* camera = scripClamp.get()) camera->shake = true;
  co_await wait(kShakeFor);
  if (ClampCamera* camera = scripClamp.get()) camera->shake = false;
}

void MotoPlayer::take_hits(bool solid, SceneObject& other) {
  const std::span<const HitRow> rows =
      solid ? std::span<const HitRow>(kSolidHits) : std::span<const HitRow>(kTriggerHits);
  const float now = engine().time().time();
  // The blink goes with the damage sound: a row that plays it and is open now.
  const bool reacts = std::ranges::any_of(rows, [&](const HitRow& r) {
    return other.compare_tag(r.tag) && (r.effects & kHitSound) != 0 && (!r.gated || shootTime.ready(now));
  });
  if (!reacts) return;
  if (other.compare_tag(tags::kTrees)) start(ImpactTrees());
  int lives = 0;
  apply_hits(rows, other, HitTarget{shootTime, shotInterval, &lives, 0, nullptr, FXPlayer.get(), &s_Damage}, engine());
  for (const Ref<Parpadeo>& blink : {flashing, Hair_hurt}) {
    if (Parpadeo* p = blink.get()) p->start(p->Flash(kBlinkTimes, 0.0f, kBlinkStep));
  }
  // A kLetalDamage hit outside the cool-down leaves lives at -3, passed on as 3. An enemy's row
  // carries 0, so touching one blinks and sounds but takes no life here.
  if (LifeSystem* life = varVidas.get(); life != nullptr && lives < 0) life->LostLife(-lives);
}

void MotoPlayer::contact_begin(const Contact& c) {
  if (c.other != nullptr) take_hits(true, *c.other);
}

void MotoPlayer::trigger_begin(const TriggerContact& c) {
  if (c.other != nullptr) take_hits(false, *c.other);
}

}  // namespace torvund
