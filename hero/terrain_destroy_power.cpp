/*
 * Removes a hero's shot as it enters the trigger and ignores whatever else comes in.
 */
#include "hero/terrain_destroy_power.hpp"

#include "game_kit/tags.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void TerrainDestroyPower::trigger_begin(const TriggerContact& contact) {
  if (is_hero_attack(contact.other)) engine().remove(contact.other);
}

}  // namespace torvund
