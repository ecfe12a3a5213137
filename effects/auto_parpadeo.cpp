/*
 * Runs the shared sprite blink once, on the sprite taken from its own object at creation.
 */
#include "effects/auto_parpadeo.hpp"

#include "effects/parpadeo.hpp"

namespace torvund {

void AutoParpadeo::describe(FieldList<AutoParpadeo>& f) { f.add("mySprite", &AutoParpadeo::mySprite); }

void AutoParpadeo::created() { mySprite = object().get<SpriteRenderer>(); }

// Five pairs of two 0.5 s waits make 5 s in all.
void AutoParpadeo::first_frame() { start(Flash(5, 0.0f, 0.5f)); }

Sequence AutoParpadeo::Flash(int nTimes, float /*time*/, float intervalTime) {
  return blink_sprite(mySprite, nTimes, intervalTime);
}

}  // namespace torvund
