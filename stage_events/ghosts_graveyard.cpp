/*
 * Runs a ghost from growth through pursuit to death. Each frame it looks for game over, then moves
 * and grows, and last decides whether to die. Hits arrive through the trigger callback, which only
 * lowers Life; the death follows in the next every_frame. Both paths share the cooldown and the
 * dead_ flag, which stops a ghost already given up for removal from acting or paying again.
 */
#include "stage_events/ghosts_graveyard.hpp"

#include <cmath>

#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"
#include "stage_events/cronometer_graveyard.hpp"

namespace torvund {

void GhostsGraveyard::describe(FieldList<GhostsGraveyard>& f) {
  f.add("Life", &GhostsGraveyard::Life)
      .add("speed", &GhostsGraveyard::speed)
      .add("Agrandar", &GhostsGraveyard::Agrandar)
      .add("myScale", &GhostsGraveyard::myScale)
      .add("NivelScala", &GhostsGraveyard::NivelScala)
      .add("shotInterval", &GhostsGraveyard::shotInterval)
      .add("shootTime", &GhostsGraveyard::shootTime)
      .add("points", &GhostsGraveyard::points)
      .add("explodePref", &GhostsGraveyard::explodePref)
      .add("Player", &GhostsGraveyard::Player)
      .add("flashing", &GhostsGraveyard::flashing)
      .add("c_LifeSystem", &GhostsGraveyard::c_LifeSystem)
      .add("varCharacter", &GhostsGraveyard::varCharacter)
      .add("s_Damage", &GhostsGraveyard::s_Damage)
      .add("s_Muerto", &GhostsGraveyard::s_Muerto)
      .add("FXEnemy", &GhostsGraveyard::FXEnemy);
}

void GhostsGraveyard::first_frame() {
  if (Agrandar) object().set_local_scale({0.0f, 0.0f, 0.0f});
  SceneObject* hero = find(engine(), known::kFirstHero);
  // The rider stands in as the target on stages without the first hero.
  Player = hero != nullptr ? hero : find(engine(), known::kRider);
  flashing = object().get<ParpadeoColor>();
  c_LifeSystem = find(engine(), known::kHeart);
  varCharacter = find(engine(), known::kControl);
}

void GhostsGraveyard::every_frame() {
  if (dead_) return;
  Engine& e = engine();
  // Game over takes the ghosts away unpaid.
  if (exists(e, known::kGameOverMenu)) {
    e.remove(&object());
    dead_ = true;
    return;
  }
  const auto* countdown = find(e, known::kContador);
  const bool finish = countdown != nullptr && countdown->finish;
  const LifeSystem* lives = c_LifeSystem.get();
  const bool hero_dead = lives != nullptr && lives->Dead;

  if (!hero_dead || exists(e, known::kPausaMenu)) {
    if (const SceneObject* target = Player.get()) {
      const Vec3 here = object().position();
      const Vec3 there = target->position();
      const float dx = there.x - here.x;
      const float dy = there.y - here.y;
      const float gap = std::hypot(dx, dy);
      const float step = speed * e.time().delta_time();
      // k is the share of the gap covered this frame: a gap of 2 and a step of 0.5 give 0.25. When
      // the step would reach the hero, k is 1, so the ghost lands on him without overshooting;
      // this also avoids dividing by a zero gap.
      const float k = gap <= step || gap <= 0.0f ? 1.0f : step / gap;
      object().set_position({here.x + dx * k, here.y + dy * k, 0.0f});
    }
    const float now = e.time().time();
    // With the defaults the scale goes from 0 to 1.5 in six steps of 0.25, at least 0.5 s apart.
    // Only x is compared, since x and y grow together.
    if (Agrandar && object().local_scale().x < myScale && shootTime.ready(now)) {
      const Vec3 s = object().local_scale();
      object().set_local_scale({s.x + NivelScala, s.y + NivelScala, s.z});
      shootTime.start(now, shotInterval);
    }
  }

  if (finish || Life <= 0) die();
}

void GhostsGraveyard::die() {
  // Set first, so nothing that follows can bring about a second death.
  dead_ = true;
  Engine& e = engine();
  play_once(FXEnemy, s_Muerto);
  e.instantiate(explodePref, object().position(), object().rotation());
  if (ControlGeneralJuego* score = varCharacter.get()) score->Sum_souls();
  pay_points(varCharacter.get(), points);
  count_kill(e);
  e.remove(&object());
}

void GhostsGraveyard::trigger_begin(const TriggerContact& contact) {
  SceneObject* other = contact.other;
  if (dead_ || other == nullptr || !other->compare_tag(tags::kPower)) return;
  const float now = engine().time().time();
  // A growth step less than shotInterval ago also blocks the hit, and the power is then left in
  // place.
  if (!shootTime.ready(now)) return;
  play_once(FXEnemy, s_Damage);
  // Each counted hit pays, and die pays once more, so a ghost with one Life calls this twice when
  // killed by magic and once when the night ends it.
  pay_points(varCharacter.get(), points);
  --Life;
  if (ParpadeoColor* tint = flashing.get()) tint->start(tint->Flash(5, 0.0f, 0.05f));
  shootTime.start(now, shotInterval);
  engine().remove(other);
}

}  // namespace torvund
