/*
 * Averages the positions of the two heroes each frame and moves its own object there, unless
 * either lookup returns null.
 */
#include "hero/p2_cam_point.hpp"

#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void P2CamPoint::every_frame() {
  const SceneObject* first = find(engine(), known::kFirstHero);
  const SceneObject* second = find(engine(), known::kSecondHero);
  if (first == nullptr || second == nullptr) return;
  object().set_position((first->position() + second->position()) * 0.5f);
}

}  // namespace torvund
