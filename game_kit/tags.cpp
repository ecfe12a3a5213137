/*
 * Tests a scene object's tag for the hero or the hero's attacks; null counts as no match.
 */
#include "game_kit/tags.hpp"

#include <algorithm>

#include "platform/scene/scene_object.hpp"

namespace torvund {

bool is_hero(const SceneObject* other) { return other != nullptr && other->compare_tag(tags::kPlayer); }

// Stops at the first attack tag that matches.
bool is_hero_attack(const SceneObject* other) {
  return other != nullptr &&
         std::ranges::any_of(tags::kHeroAttacks, [other](std::string_view t) { return other->compare_tag(t); });
}

}  // namespace torvund
