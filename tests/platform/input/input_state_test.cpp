// Named input as components see it: held, pressed and released edges, axes, release_all.

#include "platform/input/input_state.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/probe_components.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {
namespace {

// The value carries the state: 1 for a press, 0 for a release.
InputEvent button(std::string name, bool down) {
  return {InputEvent::Kind::button, std::move(name), down ? 1.0f : 0.0f};
}
InputEvent key(std::string name, bool down) { return {InputEvent::Kind::key, std::move(name), down ? 1.0f : 0.0f}; }
// Passes the value through unchanged, so a test can send one out of range or not a number.
InputEvent axis(std::string name, float v) { return {InputEvent::Kind::axis, std::move(name), v}; }

// The three answers for one name in one frame, compared together so that a wrong edge cannot hide
// behind a correct held state.
struct Seen {
  bool held;
  bool down;
  bool up;
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Seen& s) {
  return o << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}
Seen seen(const InputState& in, const std::string& name) {
  return {in.button(name), in.button_down(name), in.button_up(name)};
}

TEST(InputEdges, PressedAndReleasedLastOneFrameHeldLastsUntilReleased) {
  InputState in;
  in.queue(button("Jump", true));
  EXPECT_EQ(seen(in, "Jump"), (Seen{false, false, false}));  // nothing applies before the frame
  in.begin_frame();
  EXPECT_EQ(seen(in, "Jump"), (Seen{true, true, false}));
  // A named button counts here too, and only in the frame of its press: one frame later the button
  // is still held but this is false.
  EXPECT_TRUE(in.any_key_down());
  in.begin_frame();
  EXPECT_EQ(seen(in, "Jump"), (Seen{true, false, false}));
  EXPECT_FALSE(in.any_key_down());
  in.begin_frame();
  EXPECT_EQ(seen(in, "Jump"), (Seen{true, false, false}));
  in.queue(button("Jump", false));
  in.begin_frame();
  EXPECT_EQ(seen(in, "Jump"), (Seen{false, false, true}));
  in.begin_frame();
  EXPECT_EQ(seen(in, "Jump"), (Seen{false, false, false}));
}

TEST(InputEdges, ATapBetweenTwoFramesStillCountsAsPressed) {
  InputState in;
  in.queue(button("Fire", true));
  in.queue(button("Fire", false));
  in.begin_frame();
  // Both events land in one frame, so the button ends up not held and yet reports both edges. Code
  // that looks only at the held state would miss the tap.
  EXPECT_EQ(seen(in, "Fire"), (Seen{false, true, true}));
  in.begin_frame();
  EXPECT_EQ(seen(in, "Fire"), (Seen{false, false, false}));

  // And a release and press again between frames while held: both edges, still held.
  in.queue(button("Fire", true));
  // Applies the press first, so the release and press queued next start from a held button.
  in.begin_frame();
  in.queue(button("Fire", false));
  in.queue(button("Fire", true));
  in.begin_frame();
  EXPECT_EQ(seen(in, "Fire"), (Seen{true, true, true}));
}

// Edges come from a change of state and not from the event itself, so a second down on a held
// button adds nothing.
TEST(InputEdges, RepeatedDownWhileHeldIsNoNewPress) {
  InputState in;
  in.queue(button("Fire", true));
  in.begin_frame();
  in.queue(button("Fire", true));
  in.begin_frame();
  EXPECT_EQ(seen(in, "Fire"), (Seen{true, false, false}));
}

// The same name under another kind is a different input: the key Escape is down while the button
// Escape is not. Axis values are limited on the way in: 3.0 reads back as 1.0, a value that is not
// a number reads as 0, and so does an axis that never had an event.
TEST(InputEdges, KeysButtonsAndAxesAreSeparateNames) {
  InputState in;
  in.queue(key("Escape", true));
  in.queue(axis("Horizontal", -0.25f));
  in.queue(axis("Vertical", 3.0f));
  in.queue(axis("Broken", std::numeric_limits<float>::quiet_NaN()));
  in.begin_frame();
  EXPECT_TRUE(in.key("Escape"));
  EXPECT_TRUE(in.key_down("Escape"));
  EXPECT_FALSE(in.button("Escape"));
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), -0.25f);
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(in.axis("Broken"), 0.0f);
  EXPECT_FLOAT_EQ(in.axis("Unknown"), 0.0f);
  in.begin_frame();
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), -0.25f);  // axes hold their last value
  // Nothing was queued for this frame, so nothing was applied, even though the axis still reads
  // its old value.
  EXPECT_EQ(in.applied().size(), 0u);
}

TEST(InputEdges, ReleaseAllReleasesEverythingWithAnEdge) {
  InputState in;
  in.queue(button("Jump", true));
  in.queue(key("Left", true));
  in.queue(axis("Horizontal", 0.5f));
  in.begin_frame();
  // A second frame lets the press edges expire, so the edges checked after the release belong to
  // the release alone.
  in.begin_frame();
  in.release_all();
  // The release shows up with the next frame, like queued events, so components get an up edge for
  // what was held.
  in.begin_frame();
  EXPECT_EQ(seen(in, "Jump"), (Seen{false, false, true}));
  EXPECT_FALSE(in.key("Left"));
  EXPECT_TRUE(in.key_up("Left"));
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.0f);
  // With nothing held and the axis back at 0 there is nothing left to describe.
  EXPECT_EQ(in.describe(), "");
  in.begin_frame();
  EXPECT_EQ(seen(in, "Jump"), (Seen{false, false, false}));
  EXPECT_FALSE(in.key_up("Left"));
}

// What arrived before the release (focus lost) is released too: nothing stays stuck down
// waiting for an up that the lost focus will never deliver.
TEST(InputEdges, ReleaseAllAlsoReleasesWhatArrivedButIsNotAppliedYet) {
  InputState in;
  in.queue(button("Jump", true));
  in.queue(axis("Horizontal", -1.0f));
  in.release_all();
  in.begin_frame();
  EXPECT_FALSE(in.button("Jump"));
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.0f);
  // One more frame shows that the press queued before the release does not come through late.
  in.begin_frame();
  EXPECT_FALSE(in.button("Jump"));
}

// Every component of a frame sees the same input, and the edge only in that frame.
TEST(InputEdges, EveryComponentOfAFrameSeesTheSameEdge) {
  // The journal is shared between tests, so notes left by an earlier one must go first.
  journal().clear();
  Stage f;
  for (const char* name : {"First", "Second"}) {
    Probe& p = f.make(name).add<Probe>();
    auto look = [](Probe& self) {
      if (self.engine().input().button_down("Jump")) self.note("saw_press");
      if (self.engine().input().button("Jump")) self.note("saw_held");
    };
    // The same check runs at two points of the frame, so a component that sees the press notes it
    // twice.
    p.on_every_frame = look;
    p.on_after_frame = look;
  }
  f.frames(2);
  // Two frames have already run, so this press applies in frame 3. The press is noted twice in
  // frame 3 only, and the held state twice each in frames 3 and 4.
  f.engine().input().queue(button("Jump", true));
  f.frames(2);
  EXPECT_EQ(journal().frames_of("First", "saw_press"), (std::vector<std::uint64_t>{3, 3}));
  EXPECT_EQ(journal().frames_of("Second", "saw_press"), (std::vector<std::uint64_t>{3, 3}));
  EXPECT_EQ(journal().frames_of("Second", "saw_held"), (std::vector<std::uint64_t>{3, 3, 4, 4}));
}

}  // namespace
}  // namespace torvund::testing
