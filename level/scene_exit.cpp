/*
 * Finds the fade overlay and the hero on the first frame, then offers derived exits two separate
 * steps: freezing the hero and leaving.
 */
#include "level/scene_exit.hpp"

#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void SceneExit::first_frame() {
  Engine& e = engine();
  fadescreen = find_object(e, known::kFadeScreen);
  SceneObject* overlay = fadescreen.get();
  FadeFX = overlay != nullptr ? overlay->get<FadeIn>() : nullptr;
  otherP = e.world().find_with_tag(tags::kPlayer);
  SceneObject* hero = otherP.get();
  P_rig = hero != nullptr ? hero->get<Body>() : nullptr;
}

void SceneExit::freeze_hero() {
  if (Body* body = P_rig.get()) body->set_constraints(Body::freeze_position);
}

void SceneExit::leave(Sequence scene_change) {
  // A trigger may report the hero repeatedly; from the second call on this returns before another
  // fade or scene change can start.
  if (!S1) return;
  if (FadeIn* fade = FadeFX.get()) fade->start(fade->fadeOUT());
  start(std::move(scene_change));
  S1 = false;
}

}  // namespace torvund
