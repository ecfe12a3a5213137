/*
 * Alternates a sprite between two colours on a timer and leaves it white. Parpadeo chooses the
 * colours from the reduced flashing setting, and blink_sprite holds the steps.
 */
#include "effects/parpadeo.hpp"

#include "game_state/game_settings.hpp"

namespace torvund {
namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kHalf{1, 1, 1, 0.5f};
}  // namespace

Sequence blink_sprite(Ref<SpriteRenderer> sprite, int n, float interval, Color on, Color off) {
  // With n at 0 or below, the sprite only turns white.
  while (n > 0) {
    if (SpriteRenderer* s = sprite.get()) s->color = on;
    co_await wait(interval);
    if (SpriteRenderer* s = sprite.get()) s->color = off;
    co_await wait(interval);
    --n;
  }
  // The colour from before the blink is not kept, so a sprite tinted otherwise loses its tint
  // here.
  if (SpriteRenderer* s = sprite.get()) s->color = kWhite;
}

void Parpadeo::describe(FieldList<Parpadeo>& f) { f.add("mySprite", &Parpadeo::mySprite); }

void Parpadeo::created() { mySprite = object().get<SpriteRenderer>(); }

Sequence Parpadeo::Flash(int nTimes, float /*time*/, float intervalTime) {
  // The same steps and waits either way, so only the colour differs.
  if (setting_on(engine(), kReducedFlashingSetting)) return blink_sprite(mySprite, nTimes, intervalTime, kHalf, kHalf);
  return blink_sprite(mySprite, nTimes, intervalTime);
}

// Ten waits of 0.05 s: half a second.
void Parpadeo::Damage() { start(Flash(5, 0.0f, 0.05f)); }

}  // namespace torvund
