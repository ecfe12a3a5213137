#include "enemies/enemy_movement_8.hpp"

#include <array>

#include "enemies/enemy_kit.hpp"

namespace torvund {
namespace {

enum Reaction { kBackToOne = 1, kInSmoke };

constexpr std::array kContactHits{
    HitRow{.tag = tags::kSuelo, .reaction = kBackToOne},
    // The block is not used up.
    HitRow{.tag = tags::kPower4, .gated = true, .effects = kHitSound | kHitPoints | kProtect, .reaction = kInSmoke},
};

}  // namespace

void EnemyMovement8::describe(FieldList<EnemyMovement8>& f) {
  f.add("movement", &EnemyMovement8::movement)
      .add("limitate", &EnemyMovement8::limitate)
      .add("PlatDirection", &EnemyMovement8::PlatDirection)
      .add("Vertical", &EnemyMovement8::Vertical)
      .add("MaxLeft", &EnemyMovement8::MaxLeft)
      .add("MaxRight", &EnemyMovement8::MaxRight)
      .add("Rotate", &EnemyMovement8::Rotate)
      .add("Life", &EnemyMovement8::Life)
      .add("shotInterval", &EnemyMovement8::shotInterval)
      .add("shootTime", &EnemyMovement8::shootTime)
      .add("points", &EnemyMovement8::points)
      .add("explode_smoke", &EnemyMovement8::explode_smoke)
      .add("FXEnemy", &EnemyMovement8::FXEnemy)
      .add("s_Damage", &EnemyMovement8::s_Damage)
      .add("varCharacter", &EnemyMovement8::varCharacter);
}

void EnemyMovement8::first_frame() {
  varCharacter = find(engine(), known::kControl);
  // The first leg goes the way the phase counts, as every later one does: counting up is
  // rightward (downward when vertical). A fixed leftward start would send a vertical shuttle
  // sideways, or a counting-up one twice as far, before its first turn.
  movement = Vertical ? Vec2{0.0f, PlatDirection ? -kStep : kStep} : Vec2{PlatDirection ? kStep : -kStep, 0.0f};
  if (Rotate) start(Rotar());
}

void EnemyMovement8::every_frame() {
  if (time_stands_still(engine())) return;
  if (PlatDirection) {
    limitate += kPhaseStep;
    if (limitate > MaxRight) PlatDirection = false;
  } else {
    limitate -= kPhaseStep;
    if (limitate < MaxLeft) PlatDirection = true;
  }
  if (limitate > MaxRight) movement = Vertical ? Vec2{0.0f, kStep} : Vec2{-kStep, 0.0f};
  if (limitate < MaxLeft) movement = Vertical ? Vec2{0.0f, -kStep} : Vec2{kStep, 0.0f};
  SceneObject& self = object();
  // Its own axes turned, not scaled: a mirrored shuttle keeps its stretch.
  self.translate(self.rotation().rotate({movement.x, movement.y, 0.0f}));
}

Sequence EnemyMovement8::Rotar() {
  while (Rotate) {
    co_await wait(kTurnEvery);
    object().set_local_rotation(Quat::euler({0, 0, 90}) * object().local_rotation());
  }
}

void EnemyMovement8::contact_begin(const Contact& c) {
  if (c.other == nullptr) return;
  SceneObject& self = object();
  apply_hits(kContactHits, *c.other,
             {.protection = shootTime,
              .interval = shotInterval,
              .points = points,
              .score = varCharacter.get(),
              .fx = FXEnemy.get(),
              .hit_sound = &s_Damage},
             engine(), {}, [this, &self](int reaction, SceneObject&) {
               if (reaction == kBackToOne) {
                 limitate = 1.0f;
               } else {
                 engine().instantiate(explode_smoke, self.position(), self.rotation());
                 engine().remove(&self, kDyingTime);
               }
             });
}

}  // namespace torvund
