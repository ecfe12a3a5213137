/*
 * Lets a hero's entry into the trigger volume pay out a soul: sound, soul count, points, then
 * delayed removal.
 */
#include "pickups/souls.hpp"

#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"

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

void Souls::created() { varCharacter = find(engine(), known::kControl); }

void Souls::trigger_begin(const TriggerContact& contact) {
  if (!is_hero(contact.other)) return;
  play_once(FXItem.get(), s_Item);
  // Without a control object the soul count is skipped, while pay_points is still called and
  // receives null in its place.
  if (ControlGeneralJuego* control = varCharacter.get()) control->Sum_souls();
  pay_points(varCharacter.get(), points);
  engine().remove(&object(), kRemovalDelay);
}

}  // namespace torvund
