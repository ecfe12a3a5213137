#include "effects/parpadeo.hpp"

namespace torvund {
namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClear{1, 1, 1, 0};
}  // namespace

Sequence blink_sprite(Ref<SpriteRenderer> sprite, int n, float interval) {
  while (n > 0) {
    if (SpriteRenderer* s = sprite.get()) s->color = kWhite;
    co_await wait(interval);
    if (SpriteRenderer* s = sprite.get()) s->color = kClear;
    co_await wait(interval);
    --n;
  }
  if (SpriteRenderer* s = sprite.get()) s->color = kWhite;
}

void Parpadeo::describe(FieldList<Parpadeo>& f) { f.add("mySprite", &Parpadeo::mySprite); }

void Parpadeo::created() { mySprite = object().get<SpriteRenderer>(); }

Sequence Parpadeo::Flash(int nTimes, float /*time*/, float intervalTime) {
  return blink_sprite(mySprite, nTimes, intervalTime);
}

void Parpadeo::Damage() { start(Flash(5, 0.0f, 0.05f)); }

}  // namespace torvund
