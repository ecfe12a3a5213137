/*
 * Turns a hero's contact into a blink and, behind a cool-down, a loss of lives. The hero is looked
 * up at creation, its blink and the life system on the first frame.
 */
#include "hero/hurt_point.hpp"

#include "effects/parpadeo.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "game_state/life_system.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void HurtPoint::describe(FieldList<HurtPoint>& f) {
  f.add("restLife", &HurtPoint::restLife)
      .add("shotInterval", &HurtPoint::shotInterval)
      .add("shootTime", &HurtPoint::shootTime)
      .add("Jugador", &HurtPoint::Jugador)
      .add("varVidas", &HurtPoint::varVidas);
}

void HurtPoint::created() { Jugador = find_hero_or_rider(engine()); }

void HurtPoint::first_frame() {
  varVidas = find(engine(), known::kHeart);
  SceneObject* hero = Jugador.get();
  blink_ = hero ? hero->get<Parpadeo>() : nullptr;
}

void HurtPoint::hit(const Contact& c) {
  if (c.other == nullptr || !c.other->compare_tag(tags::kPlayer)) return;
  // The blink is that of the hero found at creation, even if another "Player" object is touching.
  if (Parpadeo* p = blink_.get()) p->start(p->Flash(5, 0.0f, 0.05f));
  const float now = engine().time().time();
  if (shootTime.ready(now)) {
    if (LifeSystem* life = varVidas.get()) life->LostLife(restLife);
    // Starts even if LostLife refused the loss under its own cool-down.
    shootTime.start(now, shotInterval);
  }
}

}  // namespace torvund
