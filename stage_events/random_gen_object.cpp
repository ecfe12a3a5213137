/*
 * Counts shots down to a break: trigger_begin filters contacts by tag, uses up the shot and lowers
 * resistence, and at zero makes the rewards and the break effect before removing the jar. The
 * reward roll happens earlier, in first_frame, and drop_rewards reads it from selected.
 */
#include "stage_events/random_gen_object.hpp"

#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "platform/runtime/engine.hpp"
#include "stage_events/generator_kit.hpp"

namespace torvund {

void RandomGenObject::describe(FieldList<RandomGenObject>& f) {
  f.add("resistence", &RandomGenObject::resistence)
      .add("selected", &RandomGenObject::selected)
      .add("CoinJar", &RandomGenObject::CoinJar)
      .add("Gift2Jar", &RandomGenObject::Gift2Jar)
      .add("Gift3Jar", &RandomGenObject::Gift3Jar)
      .add("BrokenFX", &RandomGenObject::BrokenFX)
      .add("Parpadeo", &RandomGenObject::Parpadeo)
      .add("s_Damage", &RandomGenObject::s_Damage)
      .add("s_Broke", &RandomGenObject::s_Broke)
      .add("FXJar", &RandomGenObject::FXJar);
}

void RandomGenObject::first_frame() {
  selected = engine().random().range_int(0, 4);
  Parpadeo = object().get<ParpadeoColor>();
}

void RandomGenObject::trigger_begin(const TriggerContact& contact) {
  SceneObject* other = contact.other;
  if (broken_ || other == nullptr) return;
  // The block ("Power4") is not a shot: it leaves jars alone.
  if (!other->compare_tag(tags::kPower) && !other->compare_tag(tags::kPower2) && !other->compare_tag(tags::kPower3)) {
    return;
  }
  play_once(FXJar, s_Damage);
  // Starting from 2, the first hit leaves 1 and returns below; the second leaves 0 and breaks the
  // jar.
  --resistence;
  if (ParpadeoColor* tint = Parpadeo.get()) tint->Damage();
  engine().remove(other);
  if (resistence > 0) return;

  // Set before anything is dropped, so a further contact returns at the top and cannot pay the
  // rewards twice.
  broken_ = true;
  play_once(FXJar, s_Broke);
  drop_rewards();
  copy_here(engine(), BrokenFX, object());
  engine().remove(&object());
}

void RandomGenObject::drop_rewards() {
  // A jar without its coin holds nothing at all.
  if (!CoinJar) return;
  if (selected >= 1) copy_here(engine(), CoinJar, object());
  if (selected >= 2) copy_here(engine(), Gift2Jar, object());
  if (selected >= 3) copy_here(engine(), Gift3Jar, object());
}

}  // namespace torvund
