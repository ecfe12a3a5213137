/*
 * Gives the registry the ten pickup component types, each named only as a template argument, so
 * nothing but the type is passed.
 */
#include "pickups/pickup_components.hpp"

#include "pickups/cristal.hpp"
#include "pickups/cristal_system.hpp"
#include "pickups/item_continues.hpp"
#include "pickups/items_points.hpp"
#include "pickups/leave_objects.hpp"
#include "pickups/magic_objects.hpp"
#include "pickups/magic_objects_system.hpp"
#include "pickups/recover_life.hpp"
#include "pickups/reset_magic_new_game.hpp"
#include "pickups/souls.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// The registry is borrowed for the call. A new pickup type needs its header included above as well
// as its own add line here.
void register_pickup_components(ComponentRegistry& registry) {
  // Score items, souls, continues, lives and the dropper
  registry.add<ItemsPoints>();
  registry.add<Souls>();
  registry.add<ItemContinues>();
  registry.add<RecoverLife>();
  registry.add<LeaveObjects>();

  // Magic objects and crystals
  registry.add<MagicObjectsSystem>();
  registry.add<MagicObjects>();
  registry.add<ResetMagicNewGame>();
  registry.add<CristalSystem>();
  registry.add<Cristal>();
}

}  // namespace torvund
