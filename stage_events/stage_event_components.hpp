#pragma once

namespace torvund {

class ComponentRegistry;

// Enemy and object generators, the graveyard survival event and the weather.
void register_stage_event_components(ComponentRegistry& registry);

}  // namespace torvund
