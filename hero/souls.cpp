/*
 * Credits one soul and its points to the game control when a hero enters the trigger, then lets
 * the pickup go after a short delay. Without a control, only the sound and the removal happen.
 */
#include "hero/souls.hpp"

#include "hero/pickup_support.hpp"

namespace torvund {
namespace {
constexpr float kRemovalDelay = 0.2f;
}  // namespace

void Souls::describe(FieldList<Souls>& f) {
  f.add("points", &Souls::points)
      .add("s_Item", &Souls::s_Item)
      .add("FXItem", &Souls::FXItem)
      .add("varCharacter", &Souls::varCharacter);
}

void Souls::created() { varCharacter = pickups::component_named<ControlGeneralJuego>(engine(), "Control"); }

void Souls::trigger_begin(const TriggerContact& contact) {
  if (!pickups::is_hero(contact.other)) return;
  pickups::play_once(FXItem.get(), s_Item);
  if (ControlGeneralJuego* control = varCharacter.get()) {
    control->Sum_souls();
    // AddPoints takes no argument, so the amount is set before the call.
    control->points = points;
    control->AddPoints();
  }
  engine().remove(&object(), kRemovalDelay);
}

}  // namespace torvund
