/*
 * Turns a walking enemy at edges and walls, using two physics probes from one shared point.
 */
#include "enemies/walker.hpp"

#include "game_kit/tags.hpp"

namespace torvund {

bool patrol_turns(SceneObject& enemy, const PhysicsWorld& physics, float width, LayerMask mask) {
  const Vec2 p = world_probe_point(enemy, width);
  const bool grounded = ground_probe(physics, p, mask);
  if (!grounded) turn_around(enemy);
  const std::optional<RayHit> wall = wall_probe(physics, p, mask);
  // Requiring grounded limits a call to one turn: an enemy just turned over empty space is not
  // turned again here.
  if (wall && grounded && wall->object != nullptr && wall->object->compare_tag(tags::kSuelo)) turn_around(enemy);
  return grounded;
}

}  // namespace torvund
