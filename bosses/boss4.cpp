/*
 * Runs the last stage of a fight against a figure that starts black, brightens step by step once
 * the arena is locked, and then awakens with solid hands. every_frame handles the death check, the
 * brightening, the painting and the bursts of the dying body. The beam and the quakes are not
 * called from there; they are registered as named operations for a caller to trigger. ColorNumb is
 * the shared state behind the look: sprites are repainted from it every frame. Brightening and
 * beam also share one cool-down, shootTime.
 */
#include "bosses/boss4.hpp"

#include "bosses/boss_fight.hpp"
#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/spawn.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

// Where the bursts of the dying figure go off, in world units: three boxes over its body.
struct BurstBox {
  float x0, x1, y0, y1;
};
// Each row is x from, x to, y from, y to: the second covers x 2 to 4 and y 0 to 2. burst does not
// add the boss's position, so moving the figure means moving these boxes too.
constexpr BurstBox kBurstBoxes[] = {{-1, 1, -1, 0}, {2, 4, 0, 2}, {1, 3, -1, 0}};

constexpr float kRockLeft = -5.0f;
constexpr float kRockRight = 8.0f;
constexpr float kBeamTurn = 90.0f;

}  // namespace

void Boss4::describe(FieldList<Boss4>& f) {
  f.add("Life", &Boss4::Life)
      .add("live", &Boss4::live)
      .add("veces", &Boss4::veces)
      .add("ColorNumb", &Boss4::ColorNumb)
      .add("shotInterval", &Boss4::shotInterval)
      .add("shootTime", &Boss4::shootTime)
      .add("DamageTime", &Boss4::DamageTime)
      .add("nTime", &Boss4::nTime)
      .add("points", &Boss4::points)
      .add("ray_Beam", &Boss4::ray_Beam)
      .add("Rocks", &Boss4::Rocks)
      .add("explodePref", &Boss4::explodePref)
      .add("ScreenVictory", &Boss4::ScreenVictory)
      .add("canvas", &Boss4::canvas)
      .add("C_Eye", &Boss4::C_Eye)
      .add("I_hand", &Boss4::I_hand)
      .add("D_hand", &Boss4::D_hand)
      .add("R_eye", &Boss4::R_eye)
      .add("R_ihand", &Boss4::R_ihand)
      .add("R_dhand", &Boss4::R_dhand)
      .add("R_body", &Boss4::R_body)
      .add("ICol", &Boss4::ICol)
      .add("Dcol", &Boss4::Dcol)
      .add("ScripClamp", &Boss4::ScripClamp)
      .add("MusicScript", &Boss4::MusicScript)
      .add("varCharacter", &Boss4::varCharacter)
      .add("flashing", &Boss4::flashing)
      .add("FXBoss", &Boss4::FXBoss)
      .add("AniBoss", &Boss4::AniBoss)
      .add("s_Ataque_Sp", &Boss4::s_Ataque_Sp)
      .add("s_Damage", &Boss4::s_Damage)
      .add("s_Muerto", &Boss4::s_Muerto);
}

Boss4::Boss4() {
  Life = 20;  // the whole bar, for an arena whose content leaves it unset
  define_operation("RayBeam", [this] { RayBeam(); });
  define_operation("mVeces", [this] { mVeces(); });
  define_operation("Quake", [this] { start(Quake()); });
  define_operation("Quake2", [this] { start(Quake2()); });
  define_operation("MuerteBoss", [this] { start(MuerteBoss()); });
}

void Boss4::created() { ScripClamp = find(engine(), known::kMainCamera); }

void Boss4::first_frame() {
  SceneObject& self = object();
  C_Eye = self.child(0);
  I_hand = self.child(1);
  D_hand = self.child(2);
  // A missing child yields a null part, which paint and set_hands_solid later skip.
  const auto sprite_of = [](const ObjectRef& o) { return o ? o->get<SpriteRenderer>() : nullptr; };
  const auto box_of = [](const ObjectRef& o) { return o ? o->get<BoxCollider>() : nullptr; };
  R_eye = sprite_of(C_Eye);
  R_ihand = sprite_of(I_hand);
  R_dhand = sprite_of(D_hand);
  R_body = self.get<SpriteRenderer>();
  ICol = box_of(I_hand);
  Dcol = box_of(D_hand);
  find_fight_parts(*this);
  if (!canvas) canvas = find(engine(), known::kCanvas);
  AniBoss = self.get<Animator>();
  ColorNumb = 0.0f;
  paint(0.0f);
  set_hands_solid(false);
}

void Boss4::every_frame() {
  die_once(*this);
  const float now = engine().time().time();
  if (arena_locked(ScripClamp.get()) && live) {
    // Float steps of 0.1 reach 1.0000001 on the tenth, so ten steps it takes.
    if (ColorNumb < 1.0f && shootTime.ready(now)) {
      ColorNumb += kBrightenStep;
      // Ten steps span nine intervals: at 0.5 s each, the tenth comes about 4.5 s after the first.
      shootTime.start(now, shotInterval);
    }
    // This repeats every frame while the conditions hold, so switching the hands off or clearing
    // "Awaken" elsewhere lasts only once one of them fails, such as live turning false.
    if (ColorNumb >= 1.0f) {
      if (Animator* anim = AniBoss.get()) anim->set_bool("Awaken", true);
      set_hands_solid(true);
    }
  }
  // Outside the arena check, so the figure is also painted before the lock and while it dies.
  paint(ColorNumb);
  if (Life <= 0) burst(now);
}

void Boss4::paint(float brightness) {
  const Color c{brightness, brightness, brightness, 1.0f};
  for (const Ref<SpriteRenderer>& r : {R_eye, R_ihand, R_dhand, R_body}) {
    if (SpriteRenderer* sprite = r.get()) sprite->color = c;
  }
}

void Boss4::set_hands_solid(bool solid) {
  if (BoxCollider* c = ICol.get()) c->set_enabled(solid);
  if (BoxCollider* c = Dcol.get()) c->set_enabled(solid);
}

void Boss4::set_shake(bool shake) {
  if (ClampCamera* camera = ScripClamp.get()) camera->shake = shake;
}

void Boss4::burst(float now) {
  // nTime counts the rounds left and drops by 1 per round, each round setting off one explosion
  // per box: 3 gives three rounds and nine explosions, and 2.5 also gives three (2.5, 1.5, 0.5).
  if (nTime <= 0.0f || !DamageTime.ready(now)) return;
  Random& random = engine().random();
  for (const BurstBox& b : kBurstBoxes) {
    const float x = random.range_float(b.x0, b.x1);
    const float y = random.range_float(b.y0, b.y1);
    spawn(engine(), explodePref, {x, y, 0.0f});
  }
  nTime -= 1.0f;
  DamageTime.start(now, shotInterval);
}

void Boss4::RayBeam() {
  const float now = engine().time().time();
  // A refused call is dropped, not queued. As brightening restarts shootTime at each step, a beam
  // has to wait a full interval after the latest step; veces then bars another beam until it is
  // set again.
  if (!shootTime.ready(now) || !veces) return;
  play_once(FXBoss, s_Ataque_Sp);
  start(Quake2());
  const SceneObject* hand = I_hand.get();
  const Vec3 at = hand != nullptr ? hand->position() : object().position();
  engine().instantiate(ray_Beam, at, Quat::euler({0.0f, 0.0f, kBeamTurn}));
  veces = false;
  shootTime.start(now, shotInterval);
}

Sequence Boss4::Quake2() {
  set_shake(true);
  co_await wait(1.0f);
  set_shake(false);
}

Sequence Boss4::Quake() {
  set_shake(true);
  Random& random = engine().random();
  // The rocks are spawned together before the wait, each with its own x between -5 and 8, while
  // the shaking goes on for the second that follows.
  for (int i = 0; i < kRocks; ++i) spawn(engine(), Rocks, {random.range_float(kRockLeft, kRockRight), kRockHeight, 0});
  co_await wait(1.0f);
  set_shake(false);
}

void Boss4::trigger_begin(const TriggerContact& c) {
  if (c.other == nullptr) return;
  apply_hits(kBossMagicHits, *c.other, boss_hit_target(*this), engine());
}

// Takes 0.2 + 0.2 + 1.0 + 2.0 = 3.4 s up to the victory panel, with the camera shake cleared just
// before it opens. The bursts run alongside from every_frame, which starts them on Life and not on
// this sequence.
Sequence Boss4::MuerteBoss() {
  play_once(FXBoss, s_Muerto);
  set_shake(true);
  co_await wait(0.2f);
  set_hands_solid(false);
  pay_points(varCharacter.get(), points);
  co_await wait(0.2f);
  if (Animator* anim = AniBoss.get()) {
    anim->set_bool("Awaken", false);
    anim->set_bool("Dead", true);
  }
  co_await wait(1.0f);
  // ColorNumb has to be reset along with the paint: every_frame repaints from it, so paint(0.0f)
  // alone would be undone on the next frame.
  ColorNumb = 0.0f;
  paint(0.0f);
  co_await wait(2.0f);
  set_shake(false);
  open_victory(*this, MusicScript.get(), ScreenVictory, canvas.get());
}

}  // namespace torvund
