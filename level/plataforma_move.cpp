/*
 * Moves a platform to and fro by a counter, without looking at its position. every_frame steps the
 * counter, picks a velocity when it passes a bound and applies the motion; a separate sequence
 * turns the platform.
 */
#include "level/plataforma_move.hpp"

#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {
constexpr float kTurnSeconds = 2.0f;
constexpr float kTurnDegrees = 90.0f;
}  // namespace

void PlataformaMove::describe(FieldList<PlataformaMove>& f) {
  describe_carrier(f);
  f.add("movement", &PlataformaMove::movement)
      .add("limitate", &PlataformaMove::limitate)
      .add("PlatDirection", &PlataformaMove::PlatDirection)
      .add("Vertical", &PlataformaMove::Vertical)
      .add("MaxLeft", &PlataformaMove::MaxLeft)
      .add("MaxRight", &PlataformaMove::MaxRight)
      .add("Rotate", &PlataformaMove::Rotate);
}

void PlataformaMove::first_frame() {
  find_player();
  if (Rotate) start(Rotar());
}

void PlataformaMove::every_frame() {
  if (PlatDirection) {
    limitate += kCounterStep;
    // From 0.99 the counter goes to 1.01, past a MaxRight of 1, and is back at 0.99 a frame later.
    // The velocity is thus set on that one frame and kept for the leg.
    if (limitate > MaxRight) PlatDirection = false;
  } else {
    limitate -= kCounterStep;
    if (limitate < MaxLeft) PlatDirection = true;
  }
  // In vertical mode a climbing counter means going down.
  if (limitate > MaxRight) {
    movement = Vertical ? Vec2{0.0f, 1.0f} : Vec2{-1.0f, 0.0f};
  } else if (limitate < MaxLeft) {
    movement = Vertical ? Vec2{0.0f, -1.0f} : Vec2{1.0f, 0.0f};
  }
  SceneObject& o = object();
  const float dt = engine().time().delta_time();
  o.translate(o.rotation().rotate(Vec3{movement.x * dt, movement.y * dt, 0.0f}));
}

Sequence PlataformaMove::Rotar() {
  // Rotate is tested between turns, so clearing it during a wait still lets that turn happen.
  while (Rotate) {
    co_await wait(kTurnSeconds);
    SceneObject& o = object();
    // Normalizing keeps rounding errors from building up over many turns.
    o.set_local_rotation((o.local_rotation() * Quat::about_z(kTurnDegrees)).normalized());
  }
}

}  // namespace torvund
