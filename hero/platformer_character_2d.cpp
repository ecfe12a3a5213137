/*
 * Runs the hero's body: the physics step tests the ground and Move turns input into velocity,
 * jumps and crouching, the frame passes handle death and clamp the hero to the view, and contacts
 * go through tables of rows. Each contact callback hands its table to hits, which bundles
 * cool-downs, sounds and blinkers for apply_hits and routes the hero's own reactions to react. The
 * ground test has to precede Move within a step, since jump and crouch read the m_Grounded it
 * leaves. The remains and the fall death share veces, so whichever comes first rules out the
 * other.
 */
#include "hero/platformer_character_2d.hpp"

#include <array>

#include "effects/parpadeo.hpp"
#include "effects/parpadeo_color.hpp"
#include "game_kit/hit_table.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {
// The hair attachment's child: the hero's own part, found by its name as "GroundCheck" is.
constexpr std::string_view kHairChild = "Hair";
}  // namespace

void PlatformerCharacter2D::describe(FieldList<PlatformerCharacter2D>& f) { describe_fields(f); }

void PlatformerCharacter2D::created() {
  SceneObject* heart = find_object(engine(), known::kHeart);
  m_LifeSystem = heart;
  // Without the heart object this stays null, and dead() then reports the hero as alive.
  c_LifeSystem = heart ? heart->get<LifeSystem>() : nullptr;
  m_GroundCheck = object().find_child("GroundCheck");
  m_Anim = object().get<Animator>();
  m_Rigidbody2D = object().get<Body>();
  flashing = object().get<Parpadeo>();
  Poison = object().get<ParpadeoColor>();
  FXPlayer = object().get<AudioSource>();
}

void PlatformerCharacter2D::first_frame() {
  varVidas = find(engine(), known::kHeart);
  SceneObject* hair = object().find_child(kHairChild);
  Hair = hair;
  Hair_hurt = hair ? hair->get<Parpadeo>() : nullptr;
  ControlGeneral = find(engine(), known::kControl);
}

bool PlatformerCharacter2D::dead() const {
  const LifeSystem* life = c_LifeSystem.get();
  return life && life->Dead;
}

void PlatformerCharacter2D::physics_step() { ground_test(); }

void PlatformerCharacter2D::ground_test() {
  // Cleared first, so a missing marker or an empty overlap leaves the hero in the air.
  m_Grounded = false;
  if (const SceneObject* marker = m_GroundCheck.get()) {
    const Vec3 p = marker->position();
    for (const Collider* c : engine().physics().overlap_circle({p.x, p.y}, k_GroundedRadius, m_WhatIsGround)) {
      // The marker sits within reach of the hero's own colliders, so both those on this object and
      // those attached to its body are skipped; otherwise the hero could stand on itself and jump
      // in mid-air.
      if (&c->object() != &object() && c->body_object() != &object()) {
        m_Grounded = true;
        break;
      }
    }
  }
  set_bool("Ground", m_Grounded);
  if (const Body* body = m_Rigidbody2D.get()) set_float("vSpeed", body->velocity().y);
}

void PlatformerCharacter2D::Move(float move, bool spell, bool jump, float v) {
  set_bool("Spell", spell);
  set_float("Speed", std::abs(move));
  Body* body = m_Rigidbody2D.get();
  // Only x is replaced: at m_MaxSpeed 5 a move of -0.5 gives -2.5, while y keeps what gravity and
  // jumps have built up.
  if (body) body->set_velocity({m_MaxSpeed * move, body->velocity().y});

  // A move of exactly 0 matches neither side, so a hero at rest keeps its last facing.
  if ((move > 0.0f && !m_FacingRight) || (move < 0.0f && m_FacingRight)) Flip();

  if (m_Grounded && jump && ground_param_) {
    // Clearing both flags stops a second Move before the next ground test from adding the force
    // again. It also makes the crouch test below fail, so a jump wins over a crouch in the same
    // step.
    m_Grounded = false;
    set_bool("Ground", false);
    if (body) body->add_force({0.0f, m_JumpForce});
  }

  const bool crouch = v < 0.0f && m_Grounded;
  Hair_states2 = crouch ? 3 : 0;
  set_bool("Agachar", crouch);
}

// Mirroring is done by negating the local x scale, so that scale has to be nonzero to show a
// facing. after_frame reads the same signed scale for its margins.
void PlatformerCharacter2D::Flip() {
  m_FacingRight = !m_FacingRight;
  Vec3 s = object().local_scale();
  s.x = -s.x;
  object().set_local_scale(s);
}

void PlatformerCharacter2D::every_frame() {
  if (dead()) {
    set_bool("Death", true);
    Hair_states2 = 2;
    // The death branch runs on every frame while Dead is up; veces going to 0 limits the remains
    // to one copy.
    if (veces == 1.0f) {
      engine().instantiate(BonesMe, object().position(), object().rotation());
      veces = 0.0f;
    }
  } else {
    set_bool("Death", false);
  }

  Body* body = m_Rigidbody2D.get();
  // The comparison is strict: -27 survives, -27.5 kills. This only takes the lives; the death
  // display above still waits for the life system's Dead, and with veces at 0 it then places no
  // remains. lifeNumbers is static, so the loss is not tied to this hero's own references.
  if (body && body->velocity().y < kFallDeathSpeed && veces == 1.0f) {
    LifeSystem::lifeNumbers = 0;
    veces = 0.0f;
    // Without the freeze the body would go on falling after the lives are gone.
    body->add_constraints(Body::freeze_position);
  }
}

void PlatformerCharacter2D::after_frame() {
  const Camera* camera = find<Camera>(engine(), known::kMainCamera);
  // The pixel sizes are divisors below, so a camera with no area skips the clamp.
  if (!camera || camera->pixel_width <= 0 || camera->pixel_height <= 0) return;
  // Signed margins: a hero mirrored to the left gets a negative margin, as the scale does.
  const Vec3 scale = object().local_scale();
  // At scale 1 and a width of 1000 pixels the margin is 0.0005, so a viewport x of 1.2 becomes
  // 0.9995. At scale -1 the limits become -0.0005 and 1.0005.
  const float mx = scale.x / static_cast<float>(camera->pixel_width) * 0.5f;
  const float my = scale.y / static_cast<float>(camera->pixel_height) * 0.5f;
  Vec3 vp = camera->world_to_viewport(object().position());
  const Vec3 before = vp;
  vp.x = std::max(mx, std::min(vp.x, 1.0f - mx));
  vp.y = std::max(my, std::min(vp.y, 1.0f - my));
  // The position is written back only when the clamp changed something, so a hero in view is not
  // shifted by rounding in the trip through viewport space.
  if (vp.x != before.x || vp.y != before.y) object().set_position(camera->viewport_to_world(vp));
}

// --- contacts ----------------------------------------------------------------------------

namespace {

using Reaction = PlatformerCharacter2D::Reaction;

// The hurt reaction: the damage sound, the hero's and the hair's blink, `lives` lost; its
// cool-down starts again. Touches of enemies wait for DamageTime, hazards for shootTime.
constexpr HitRow touch_hurts(std::string_view tag, int lives) {
  return {.tag = tag, .gated = true, .effects = kHitSound | kBlink | kProtect, .lives = lives};
}
// `also` adds effect bits to the common hurt ones, as kUseUp does for the "SoftDamage2" trigger;
// second_gate selects the cool-down that hits passes as protection2.
constexpr HitRow hazard_hurts(std::string_view tag, int lives, unsigned also = 0) {
  return {
      .tag = tag, .gated = true, .effects = kHitSound | kBlink | kProtect | also, .second_gate = true, .lives = lives};
}
// These rows are not gated and carry no effects or lives, only a reaction number that react turns
// back into the enum.
constexpr HitRow reacts(std::string_view tag, Reaction r) { return {.tag = tag, .reaction = static_cast<int>(r)}; }

constexpr std::array kContactBegins{
    touch_hurts(tags::kEnemy, 1),
    // Floors and walls switch "Touch".
    reacts(tags::kSuelo, Reaction::touch_on),
    reacts(tags::kObstaculo, Reaction::touch_on),
    hazard_hurts(tags::kSoftDamage, 1),
    hazard_hurts(tags::kLetalDamage, 3),
    hazard_hurts(tags::kSoftDamage2, 2),
};
constexpr std::array kContactEnds{reacts(tags::kSuelo, Reaction::touch_off),
                                  reacts(tags::kObstaculo, Reaction::touch_off)};
// Poison tints instead of blinking.
constexpr std::array kContactStays{
    HitRow{.tag = tags::kPoison, .gated = true, .effects = kHitSound | kPoisonTint | kProtect, .lives = 1},
};
constexpr std::array kTriggerBegins{
    touch_hurts(tags::kEnemy, 1),
    reacts(tags::kSave, Reaction::checkpoint),
    // Water slows at once; it splashes and tints at most once per cool-down, and costs nothing.
    reacts(tags::kAgua, Reaction::slow_down),
    HitRow{.tag = tags::kAgua,
           .gated = true,
           .effects = kWaterTint | kProtect,
           .reaction = static_cast<int>(Reaction::splash)},
};
constexpr std::array kTriggerEnds{reacts(tags::kAgua, Reaction::speed_up)};
// A "SoftDamage2" trigger takes one life, not the two of its solid form, and goes.
constexpr std::array kTriggerStays{
    hazard_hurts(tags::kSoftDamage, 1),
    hazard_hurts(tags::kLetalDamage, 3),
    hazard_hurts(tags::kSoftDamage2, 1, kUseUp),
};
// Whatever emitted the particle goes at once; the hurt waits for shootTime.
constexpr std::array kParticleHits{
    HitRow{.tag = kAnyTag, .effects = kUseUp},
    hazard_hurts(kAnyTag, 2),
};

}  // namespace

void PlatformerCharacter2D::hits(std::span<const HitRow> rows, SceneObject* other) {
  if (other == nullptr) return;  // the other side was removed
  // Built anew for each call from the current references. The flashing slot takes the colour
  // component Poison, while the hero's own blinker goes into blinks beside the hair's.
  const HitTarget target{.protection = DamageTime,
                         .interval = shotInterval,
                         .fx = FXPlayer.get(),
                         .hit_sound = &s_Damage,
                         .flashing = Poison.get(),
                         .protection2 = &shootTime,
                         .lives = varVidas.get(),
                         .blinks = {flashing.get(), Hair_hurt.get()}};
  apply_hits(rows, *other, target, engine(), {}, [this](int reaction, SceneObject& o) { react(reaction, o); });
}

// The number comes from a row's reaction, so a new Reaction value needs a case here as well as a
// row that names it.
void PlatformerCharacter2D::react(int reaction, SceneObject& other) {
  switch (static_cast<Reaction>(reaction)) {
    case Reaction::touch_on: set_bool("Touch", true); break;
    case Reaction::touch_off: set_bool("Touch", false); break;
    case Reaction::slow_down: m_MaxSpeed = kWaterSpeed; break;
    case Reaction::splash:
      play_once(FXPlayer, s_Agua);
      engine().instantiate(splash, object().position(), object().rotation());
      break;
    case Reaction::speed_up:
      play_once(FXPlayer, s_Agua);
      // Leaving water sets the fixed land speed of 5, not the speed held on entering.
      m_MaxSpeed = kLandSpeed;
      break;
    case Reaction::checkpoint: {
      const Vec3 p = other.position();
      // The checkpoint is the touched object's own x and y, not the hero's, and depth is dropped.
      // Without a control object nothing is stored, but the sound still plays.
      if (ControlGeneralJuego* control = ControlGeneral.get()) control->Checkpoint = {p.x, p.y};
      play_once(FXPlayer, s_Save);
      break;
    }
    case Reaction::none: break;
  }
}

void PlatformerCharacter2D::contact_begin(const Contact& c) { hits(kContactBegins, c.other); }
void PlatformerCharacter2D::contact_end(const Contact& c) { hits(kContactEnds, c.other); }
void PlatformerCharacter2D::contact_stay(const Contact& c) { hits(kContactStays, c.other); }
void PlatformerCharacter2D::trigger_begin(const TriggerContact& c) { hits(kTriggerBegins, c.other); }
void PlatformerCharacter2D::trigger_end(const TriggerContact& c) { hits(kTriggerEnds, c.other); }
void PlatformerCharacter2D::trigger_stay(const TriggerContact& c) { hits(kTriggerStays, c.other); }
void PlatformerCharacter2D::particle_hit(SceneObject& emitter) { hits(kParticleHits, &emitter); }

void PlatformerCharacter2D::set_bool(std::string_view name, bool value) {
  // The copy is taken before the animator is looked up, because Move needs it to allow a jump even
  // when there is no animator.
  if (name == "Ground") ground_param_ = value;
  if (Animator* a = m_Anim.get()) a->set_bool(name, value);
}

void PlatformerCharacter2D::set_float(std::string_view name, float value) {
  if (Animator* a = m_Anim.get()) a->set_float(name, value);
}

}  // namespace torvund
