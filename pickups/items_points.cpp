/*
 * Runs a score item through two states, solid and floating. A hero's touch in either state pays
 * the award and leads to the same kick and delayed removal; touching the ground switches from the
 * first state to the second.
 */
#include "pickups/items_points.hpp"

#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/physics/collider.hpp"

namespace torvund {
namespace {
constexpr float kJumpForce = 400.0f;
constexpr float kRemovalDelay = 0.2f;
}  // namespace

void ItemsPoints::describe(FieldList<ItemsPoints>& f) {
  f.add("points", &ItemsPoints::points)
      .add("s_Item", &ItemsPoints::s_Item)
      .add("FXItem", &ItemsPoints::FXItem)
      .add("varCharacter", &ItemsPoints::varCharacter)
      .add("m_Rigidbody2D", &ItemsPoints::m_Rigidbody2D);
}

void ItemsPoints::created() {
  varCharacter = find(engine(), known::kControl);
  m_Rigidbody2D = object().get<Body>();
}

void ItemsPoints::contact_begin(const Contact& contact) {
  if (is_hero(contact.other)) {
    award();
    // Turned off before the kick so that the item can rise without bumping into the hero or
    // scenery.
    if (Collider* collider = object().get<Collider>()) collider->set_enabled(false);
    jump_and_go();
  } else if (contact.other != nullptr && contact.other->compare_tag(tags::kSuelo)) {
    // A trigger is not held up by the ground, so gravity has to go too or the item would sink
    // through it.
    if (Body* body = m_Rigidbody2D.get()) body->set_gravity_scale(0.0f);
    if (Collider* collider = object().get<Collider>()) collider->set_trigger(true);
  }
}

void ItemsPoints::trigger_begin(const TriggerContact& contact) {
  if (!is_hero(contact.other)) return;
  award();
  jump_and_go();
}

void ItemsPoints::award() {
  play_once(FXItem.get(), s_Item);
  pay_points(varCharacter.get(), points);
}

// Forces last one physics step: this is a single kick upwards.
void ItemsPoints::jump_and_go() {
  // The speed gained is force times step over mass: with mass 1 and a 0.02 s step, 400 gives 8
  // units per second.
  if (Body* body = m_Rigidbody2D.get()) body->add_force({0.0f, kJumpForce});
  engine().remove(&object(), kRemovalDelay);
}

}  // namespace torvund
