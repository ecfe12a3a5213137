/*
 * Tints a material by stepping between two colours and ending on white. Flash takes its pair from
 * the fields, Agua and Poison use green and white; all three go through tint, which settles the
 * colours, and alternate, which does the timed steps.
 */
#include "effects/parpadeo_color.hpp"

#include "game_state/game_settings.hpp"

namespace torvund {
namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Alpha is averaged too: green and white give (0.5, 1, 0.5, 1).
Color halfway(Color a, Color b) { return {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, (a.a + b.a) / 2}; }
}  // namespace

void ParpadeoColor::describe(FieldList<ParpadeoColor>& f) {
  f.add("collideColor", &ParpadeoColor::collideColor).add("normalColor", &ParpadeoColor::normalColor);
}

void ParpadeoColor::created() {
  mat_ = object().get<SpriteRenderer>();
  if (SpriteRenderer* r = mat_.get()) r->material(0);
}

Sequence ParpadeoColor::Flash(int nTimes, float /*time*/, float intervalTime) {
  return tint(collideColor, normalColor, nTimes, intervalTime);
}

Sequence ParpadeoColor::Agua(int nTimes2, float /*time2*/, float intervalTime2) {
  return tint(kGreen, kWhite, nTimes2, intervalTime2);
}

Sequence ParpadeoColor::Poison(int nTimes3, float /*time2*/, float intervalTime2) {
  return tint(kGreen, kWhite, nTimes3, intervalTime2);
}

Sequence ParpadeoColor::tint(Color first, Color second, int n, float interval) {
  // Read once, when the sequence is made: a change of the setting reaches the next tint, not a
  // running one.
  if (setting_on(engine(), kReducedFlashingSetting)) {
    const Color steady = halfway(first, second);
    return alternate(steady, steady, n, interval);
  }
  return alternate(first, second, n, interval);
}

void ParpadeoColor::Damage() { start(Flash(5, 0.0f, 0.05f)); }
// Two pairs of 0.05 s waits last 0.2 s, against 0.5 s for the other two.
void ParpadeoColor::Sumergido() { start(Agua(2, 0.0f, 0.05f)); }
void ParpadeoColor::BlockPoison() { start(Poison(5, 0.0f, 0.05f)); }

Color ParpadeoColor::color() const {
  const SpriteRenderer* r = mat_.get();
  // An empty material list also counts as white.
  return r && !r->materials.empty() ? r->materials.front().color : kWhite;
}

// The colours are copied into the sequence when it starts, so a later change of the fields
// does not reach a running tint.
Sequence ParpadeoColor::alternate(Color first, Color second, int n, float interval) {
  // Overlapping tints write the same colour, so the one that ends first sets white while the other
  // is still stepping.
  while (n > 0) {
    set(first);
    co_await wait(interval);
    set(second);
    co_await wait(interval);
    --n;
  }
  set(kWhite);
}

void ParpadeoColor::set(Color c) {
  if (SpriteRenderer* r = mat_.get()) r->material(0).color = c;
}

}  // namespace torvund
