/*
 * Marks the owning object at creation to survive scene loads.
 */
#include "game_state/dont_destroy.hpp"

#include "platform/scene/scene_object.hpp"

namespace torvund {

void DontDestroy::created() { object().set_survives_load(true); }

}  // namespace torvund
