#include "stage_events/stage_event_components.hpp"

#include "platform/scene/component_type.hpp"

namespace torvund {

// The generators, the graveyard event and the weather are added here as they join the game.
void register_stage_event_components(ComponentRegistry& registry) { (void)registry; }

}  // namespace torvund
