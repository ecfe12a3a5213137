#include "hero/terrain_destroy_power.hpp"

#include "hero/pickup_support.hpp"

namespace torvund {

void TerrainDestroyPower::trigger_begin(const TriggerContact& contact) {
  if (pickups::is_hero_shot(contact.other)) engine().remove(contact.other);
}

}  // namespace torvund
