/*
 * Handles a life item: solid and trigger touches both filter for the hero and end in one shared
 * step, which plays the sound, asks for the lives and schedules the removal.
 */
#include "pickups/recover_life.hpp"

#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"

namespace torvund {
namespace {
constexpr float kRemovalDelay = 0.2f;
}  // namespace

void RecoverLife::describe(FieldList<RecoverLife>& f) {
  f.add("revive", &RecoverLife::revive)
      .add("s_Item", &RecoverLife::s_Item)
      .add("FXItem", &RecoverLife::FXItem)
      .add("lifeCharacter", &RecoverLife::lifeCharacter);
}

void RecoverLife::created() { lifeCharacter = find(engine(), known::kHeart); }

void RecoverLife::contact_begin(const Contact& contact) {
  if (is_hero(contact.other)) take();
}

void RecoverLife::trigger_begin(const TriggerContact& contact) {
  if (is_hero(contact.other)) take();
}

void RecoverLife::take() {
  play_once(FXItem.get(), s_Item);
  // An empty life reference skips only the request; the sound and the removal still happen.
  if (LifeSystem* lives = lifeCharacter.get()) lives->RecoverLife(revive);
  engine().remove(&object(), kRemovalDelay);
}

}  // namespace torvund
