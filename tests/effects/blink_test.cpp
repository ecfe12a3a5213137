// Blinks and tints: what a sprite, a material or a text shows over time, frame by frame.
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "effects/auto_parpadeo.hpp"
#include "effects/flicking_text_effect.hpp"
#include "effects/parpadeo.hpp"
#include "effects/parpadeo_color.hpp"
#include "tests/support/stage.hpp"

namespace torvund {
namespace {

using testing::Stage;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClear{1, 1, 1, 0};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Counts how many frames show each look and when the last change happened.
struct Trace {
  // Entry 0 is the look before a frame has run, so an index is also the number of frames since the
  // trace began.
  std::vector<Color> seen;
  // Compares each entry with the one before it: white, clear, white gives 2. A trace of one entry
  // gives 0.
  int changes() const {
    int n = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) n += seen[i] == seen[i - 1] ? 0 : 1;
    return n;
  }
  // Gives the index of the last entry that differs from its neighbour before it. The result 0
  // means the look held throughout, as entry 0 has nothing to differ from.
  int last_change() const {
    int last = 0;
    for (std::size_t i = 1; i < seen.size(); ++i)
      if (!(seen[i] == seen[i - 1])) last = static_cast<int>(i);
    return last;
  }
};

// Members are initialised in the order they are declared, so obj has to stay above sprite, which
// is added to it.
struct BlinkStage : Stage {
  SceneObject& obj = make("Blinker");
  SpriteRenderer& sprite = obj.add<SpriteRenderer>();
  // Takes one look before the first frame and one after each, so n frames give n + 1 entries. What
  // a sequence shows at the moment it is started is therefore part of the trace.
  template <typename Look>
  Trace run(int n, Look look) {
    Trace t;
    t.seen.push_back(look());
    for (int i = 0; i < n; ++i) {
      frames(1);
      t.seen.push_back(look());
    }
    return t;
  }
};

struct SpriteCase {
  const char* name;
  // Makes a failing case print its name instead of the raw bytes of the struct.
  friend void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.name; }
  int times;
  int changes;  // white/clear switches over the whole run
  int ends_by;  // the last switch happens by this frame
};

class SpriteBlink : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(SpriteBlink, PairsOfVisibleAndClearThenWhite) {
  const SpriteCase c = GetParam();
  BlinkStage s;
  auto& p = s.obj.add<Parpadeo>();
  s.frames(1);
  s.sprite.color = Color{0.5f, 0.5f, 0.5f, 1};  // a look the blink must leave behind
  // The first state has to be set inside this call: the trace takes entry 0 with no frame in
  // between and expects the grey to be gone already.
  p.start(p.Flash(c.times, 0.0f, 0.05f));
  const Trace t = s.run(40, [&] { return s.sprite.color; });
  EXPECT_EQ(t.seen.front(), kWhite) << "the blink shows the sprite at once";
  EXPECT_EQ(t.seen.back(), kWhite);
  EXPECT_EQ(t.changes(), c.changes);
  EXPECT_LE(t.last_change(), c.ends_by);
  for (const Color& col : t.seen) EXPECT_TRUE(col == kWhite || col == kClear);
}

// Each pair is two waits of 0.05 s, or 6 frames at 60 a second. Five pairs switch white to clear
// and back five times, 10 changes, with the last after 30 frames; one pair makes 2 changes in 6
// frames. The bounds 31 and 7 leave one frame for rounding. A count of 0 or below goes straight to
// the closing white.
INSTANTIATE_TEST_SUITE_P(Counts, SpriteBlink,
                         ::testing::Values(SpriteCase{"none", 0, 0, 0}, SpriteCase{"negative", -3, 0, 0},
                                           SpriteCase{"once", 1, 2, 7}, SpriteCase{"five_times", 5, 10, 31}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ParpadeoColorTint, DefaultHitTintAlternatesWhiteAndBlackAndEndsWhite) {
  BlinkStage s;
  auto& c = s.obj.add<ParpadeoColor>();
  s.frames(1);
  c.Damage();
  const Trace t = s.run(40, [&] { return c.color(); });
  // With only two colours, an even number of changes ending in white means that the tint also
  // began white.
  EXPECT_EQ(t.changes(), 10);
  EXPECT_LE(t.last_change(), 31);
  EXPECT_EQ(t.seen.back(), kWhite);
  for (const Color& col : t.seen) EXPECT_TRUE(col == kWhite || col == kBlack);
}

TEST(ParpadeoColorTint, OwnColoursButClosingColourIsWhite) {
  BlinkStage s;
  auto& c = s.obj.add<ParpadeoColor>();
  c.collideColor = Color{1, 0, 0, 1};
  c.normalColor = Color{0, 0, 1, 1};
  s.frames(1);
  c.start(c.Flash(2, 0.0f, 0.05f));
  const Trace t = s.run(20, [&] { return c.color(); });
  EXPECT_EQ(t.seen.front(), c.collideColor);
  // A step of 0.05 s is 3 frames, so the fourth frame lies inside the second step, clear of the
  // switches on either side.
  EXPECT_EQ(t.seen[4], c.normalColor);
  EXPECT_EQ(t.seen.back(), kWhite);
}

// The twin carries the same component, so a material shared between the two objects would turn
// black along with the first one. Four frames after the hit the tint is in its black step, where
// such a leak would show.
TEST(ParpadeoColorTint, TintsOnlyItsOwnObject) {
  BlinkStage s;
  SceneObject& other = s.make("Twin");
  auto& twin_sprite = other.add<SpriteRenderer>();
  auto& c = s.obj.add<ParpadeoColor>();
  other.add<ParpadeoColor>();
  s.frames(1);
  c.Damage();
  s.frames(4);
  EXPECT_EQ(twin_sprite.material(0).color, kWhite);
  EXPECT_EQ(c.color(), kBlack);
}

TEST(ParpadeoColorTint, WaterAndPoisonAreGreenWhitePairs) {
  BlinkStage s;
  auto& c = s.obj.add<ParpadeoColor>();
  s.frames(1);
  c.Sumergido();
  Trace water = s.run(20, [&] { return c.color(); });
  EXPECT_EQ(water.seen.front(), kGreen);
  EXPECT_EQ(water.changes(), 3) << "green, white, green, white: the close is white already";
  EXPECT_LE(water.last_change(), 13);
  // The 20 frames above outlast the water tint, so this trace holds the poison tint alone.
  c.BlockPoison();
  Trace poison = s.run(40, [&] { return c.color(); });
  // Five green and white pairs have 9 switches between their ten steps. The closing white adds
  // none, because the last step is white already.
  EXPECT_EQ(poison.changes(), 9);
  EXPECT_EQ(poison.seen.back(), kWhite);
}

TEST(OverlappingSequences, RunSideBySideAndEndInTheClosingStateOfTheLast) {
  BlinkStage s;
  auto& c = s.obj.add<ParpadeoColor>();
  s.frames(1);
  c.Damage();
  s.frames(12);  // 0.2 s later
  c.Damage();
  // The first ends 0.5 s after it began, the second 0.5 s after its own start: the tint is
  // still moving after the first one's end and settles white after the second's.
  const Trace t = s.run(40, [&] { return c.color(); });
  // The trace begins with the second hit, when the first sequence is 12 frames old and has 18 of
  // its 30 left. A last change after frame 17 shows that the first one's end did not stop the
  // second.
  EXPECT_GT(t.last_change(), 30 - 12 - 1);
  EXPECT_LE(t.last_change(), 31);
  EXPECT_EQ(t.seen.back(), kWhite);

  // Water and poison on one hero at once: both run, the hero ends white.
  c.Sumergido();
  c.BlockPoison();
  // These 40 frames, 0.67 s, outlast both sequences, so the colour read next is the settled one.
  s.frames(40);
  EXPECT_EQ(c.color(), kWhite);
}

TEST(BlinkTiming, WaitsStretchWithTheTimeScaleAndHoldAtZero) {
  BlinkStage s;
  auto& p = s.obj.add<Parpadeo>();
  s.frames(1);
  // Set before the start, so even the first wait makes no progress. The opening white still
  // appears, since it comes before that wait.
  s.engine().time().set_time_scale(0.0f);
  p.start(p.Flash(5, 0.0f, 0.05f));
  s.frames(100);
  EXPECT_EQ(s.sprite.color, kWhite) << "no step while time stands still";
  s.engine().time().set_time_scale(0.5f);
  // At half speed a frame adds 1/120 s, so 6 frames make up the first wait of 0.05 s and the
  // sprite turns clear.
  s.frames(6);  // 0.05 s of game time
  EXPECT_EQ(s.sprite.color, kClear);
  // With the 6 frames before, 66 frames at half speed are 0.55 s, just past the 0.5 s that five
  // pairs take.
  s.frames(60);
  EXPECT_EQ(s.sprite.color, kWhite);
}

TEST(BlinkTiming, RemovalMidSequenceLeavesEverythingElseAlone) {
  BlinkStage s;
  SceneObject& bystander = s.make("Bystander");
  auto& other = bystander.add<SpriteRenderer>();
  auto& p = s.obj.add<Parpadeo>();
  s.frames(1);
  p.start(p.Flash(5, 0.0f, 0.05f));
  s.frames(4);
  // Four frames in, most steps of the sequence are still to come, so the 40 frames after this
  // would reach them if it outlived its object. From here on only the bystander is read.
  s.engine().remove(&s.obj);
  s.frames(40);
  EXPECT_EQ(other.color, kWhite);
  EXPECT_EQ(s.engine().find("Blinker"), nullptr);
}

TEST(SelfStartingBlinks, AutoParpadeoAndTextBlinkOnTheirFirstFrame) {
  BlinkStage s;
  s.obj.add<AutoParpadeo>();
  SceneObject& label = s.make("Label");
  auto& text = label.add<Text>();
  auto& flick = label.add<FlickingTextEffect>();
  // The blink begins on the label's first frame, so the renderer has to be set before a frame
  // runs.
  flick.renderer = &text;

  // Five pairs of 0.5 s steps take 300 frames, so 320 see the whole blink and its close.
  const Trace sprite = s.run(320, [&] { return s.sprite.color; });
  EXPECT_EQ(sprite.changes(), 10);
  EXPECT_GT(sprite.last_change(), 290) << "five slow pairs of 0.5 s";
  EXPECT_LE(sprite.last_change(), 302);
  EXPECT_EQ(sprite.seen.back(), kWhite);
  EXPECT_TRUE(text.enabled());

  // Started again by the title menu: off after 0.1 s, on again after 0.2 s more.
  flick.start(flick.Blink(5, 0.1f, 0.2f));
  // The wait of 0.1 s is 6 frames; the seventh is a margin for rounding.
  s.frames(7);
  EXPECT_FALSE(text.enabled());
  // Now 19 frames in, one past the 18 that 0.1 s and 0.2 s make together.
  s.frames(12);
  EXPECT_TRUE(text.enabled());
  s.frames(120);
  EXPECT_TRUE(text.enabled());
}

}  // namespace
}  // namespace torvund
