#pragma once

namespace torvund {

class ComponentRegistry;

// The pickups and the counters they feed: score items, souls, continues, lives, the dropper,
// the magic objects and the crystals.
void register_pickup_components(ComponentRegistry& registry);

}  // namespace torvund
