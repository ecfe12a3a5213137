// The order of moments within one frame, and when new objects get their first frame.

#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "tests/support/probe_components.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

Sequence note_after_next_frame(Probe* p, std::string what) {
  co_await next_frame();
  p->note(what);
}

class FrameOrder : public ::testing::Test {
 protected:
  FrameOrder() { journal().clear(); }
  Engine& engine() { return f.engine(); }
  Probe& probe_on(std::string name) { return f.make(std::move(name)).add<Probe>(); }

  Stage f;
};

// One frame in which every kind of moment happens: B has been running (and seen), A is new.
TEST_F(FrameOrder, OneFrameVisitsEveryMomentInTheFixedOrder) {
  f.make("Cam").add<Camera>();
  SceneObject& b = f.make("B");
  const Renderer& drawn = b.add<Renderer>();
  Probe& pb = b.add<Probe>();
  f.frames(1);
  ASSERT_TRUE(drawn.seen());

  probe_on("A");
  pb.define_operation("ping", [&pb] { pb.note("delayed"); });
  pb.start(note_after_next_frame(&pb, "sequence"));
  pb.invoke("ping", 0.0f);
  pb.on_every_frame = [](Probe& p) { p.object().set_position({100.0f, 0.0f, 0.0f}); };
  engine().remove(&b);
  journal().clear();

  f.frames(1);  // frame 2: the first with a physics step due at 60 frames a second
  EXPECT_THAT(journal().frame(2),
              ElementsAre("B.physics_step", "A.first_frame", "B.every_frame", "A.every_frame", "B.sequence",
                          "B.delayed", "B.after_frame", "A.after_frame", "B.became_invisible", "B.removed"));
}

// Steps are 0.02 s of game time: at 60 frames a second every sixth frame has none.
TEST_F(FrameOrder, PhysicsStepRunsOnlyInFramesWithAStepDue) {
  probe_on("B");
  f.frames(12);
  EXPECT_THAT(journal().frames_of("B", "physics_step"), ElementsAre(2, 3, 4, 5, 6, 8, 9, 10, 11, 12));
  // Every frame still updates, step or not.
  EXPECT_EQ(journal().count("B", "every_frame"), 12);
}

struct StepCase {
  float scale;
  int steps_per_60_frames;
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << "scale " << c.scale; }
};

class PhysicsStepCount : public FrameOrder, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsStepCount, FollowsScaledTime) {
  probe_on("B");
  f.frames(1);
  engine().time().set_time_scale(GetParam().scale);
  journal().clear();
  f.frames(60);
  EXPECT_EQ(journal().count("B", "physics_step"), GetParam().steps_per_60_frames);
  // Whatever the scale, every frame keeps running its updates.
  EXPECT_EQ(journal().count("B", "every_frame"), 60);
}

INSTANTIATE_TEST_SUITE_P(Scales, PhysicsStepCount,
                         ::testing::Values(StepCase{1.0f, 50}, StepCase{0.5f, 25}, StepCase{0.0f, 0},
                                           StepCase{2.0f, 100}),
                         [](const auto& i) {
                           return "scale_" + std::to_string(static_cast<int>(i.param.scale * 100.0f)) + "_percent";
                         });

// A frame that took longer than a quarter second counts as a quarter second of game time.
TEST_F(FrameOrder, ALongStallCountsAsAQuarterSecond) {
  probe_on("B");
  f.frames(1);
  journal().clear();
  engine().run_frame(3.0);
  EXPECT_EQ(journal().count("B", "physics_step"), 13);  // (1/60 + 0.25) / 0.02
  EXPECT_NEAR(engine().time().time(), 1.0f / 60.0f + 0.25f, 1e-5f);
  EXPECT_NEAR(engine().time().unscaled_time(), 1.0 / 60.0 + 0.25, 1e-9);
  EXPECT_NEAR(engine().time().delta_time(), 0.25f, 1e-6f);
}

// Where in a frame an object is made decides nothing: its created-call is at once, its first
// frame is the next frame, and it sees no other moment of the frame it was made in.
enum class MadeIn { between_frames, physics_step, first_frame, every_frame, sequence, delayed_call, after_frame };

const char* name_of(MadeIn m) {
  static const char* const kNames[] = {"between_frames", "physics_step", "first_frame", "every_frame",
                                       "sequence",       "delayed_call", "after_frame"};
  return kNames[static_cast<int>(m)];
}
void PrintTo(MadeIn m, std::ostream* os) { *os << name_of(m); }
std::string made_in_name(const ::testing::TestParamInfo<MadeIn>& info) { return name_of(info.param); }

class FirstFrameOfNewObjects : public FrameOrder, public ::testing::WithParamInterface<MadeIn> {
 protected:
  // Makes C with a probe, and checks its created-call happened inside add().
  void make_c() {
    Probe& c = probe_on("C");
    ASSERT_FALSE(journal().entries().empty());
    EXPECT_EQ(journal().entries().back().who + "." + journal().entries().back().what, "C.created");
    EXPECT_FALSE(c.started());
    made_ = true;
  }
  static Sequence make_after_next_frame(FirstFrameOfNewObjects* self) {
    co_await next_frame();
    self->make_c();
  }
  bool made_ = false;
};

TEST_P(FirstFrameOfNewObjects, GetFirstFrameInTheNextFrame) {
  Probe& a = probe_on("A");
  a.define_operation("make", [this] { make_c(); });
  f.frames(2);  // frame 2 has a physics step; frame 3 does as well
  constexpr std::uint64_t kMakeFrame = 3;
  auto at_make_frame = [this](Probe& p) { return p.frame() == kMakeFrame && !made_; };

  switch (GetParam()) {
    case MadeIn::between_frames:
      f.frames(1);
      make_c();
      break;
    case MadeIn::physics_step:
      a.on_physics_step = [&](Probe& p) {
        if (at_make_frame(p)) make_c();
      };
      break;
    case MadeIn::first_frame: {
      // A second new object, whose first frame is frame 3, makes C.
      Probe& late = probe_on("Late");
      late.on_first_frame = [this](Probe&) { make_c(); };
      break;
    }
    case MadeIn::every_frame:
      a.on_every_frame = [&](Probe& p) {
        if (at_make_frame(p)) make_c();
      };
      break;
    case MadeIn::sequence: a.start(make_after_next_frame(this)); break;
    case MadeIn::delayed_call: a.invoke("make", 0.0f); break;
    case MadeIn::after_frame:
      a.on_after_frame = [&](Probe& p) {
        if (at_make_frame(p)) make_c();
      };
      break;
  }
  f.frames(3);
  ASSERT_TRUE(made_);
  EXPECT_THAT(journal().frames_of("C", "created"), ElementsAre(kMakeFrame));
  EXPECT_THAT(journal().frames_of("C", "first_frame"), ElementsAre(4));
  for (const char* moment : {"every_frame", "after_frame"}) {
    SCOPED_TRACE(moment);
    const auto frames = journal().frames_of("C", moment);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), 4u);
  }
  EXPECT_THAT(journal().frames_of("C", "physics_step"), ::testing::Each(::testing::Ge(5u)));
}

INSTANTIATE_TEST_SUITE_P(Moments, FirstFrameOfNewObjects,
                         ::testing::Values(MadeIn::between_frames, MadeIn::physics_step, MadeIn::first_frame,
                                           MadeIn::every_frame, MadeIn::sequence, MadeIn::delayed_call,
                                           MadeIn::after_frame),
                         made_in_name);

// A component's first_frame sees every other component's created-call of the same batch and
// runs before any every_frame of the frame, across objects.
TEST_F(FrameOrder, FirstFramesOfAFrameAllPrecedeItsUpdates) {
  probe_on("P");
  probe_on("Q");
  SceneObject& r = f.make("R");
  r.add<Probe>().label = "R1";
  r.add<Probe>().label = "R2";
  journal().clear();
  f.frames(1);
  EXPECT_THAT(journal().frame(1), ElementsAre("P.first_frame", "Q.first_frame", "R1.first_frame", "R2.first_frame",
                                              "P.every_frame", "Q.every_frame", "R1.every_frame", "R2.every_frame",
                                              "P.after_frame", "Q.after_frame", "R1.after_frame", "R2.after_frame"));
}

// A disabled component gets no moments; enabling it gives it its first frame then.
TEST_F(FrameOrder, DisabledComponentWaitsForItsFirstFrameUntilEnabled) {
  Probe& p = probe_on("P");
  p.set_enabled(false);
  f.frames(3);
  EXPECT_THAT(journal().frames_of("P", "first_frame"), IsEmpty());
  EXPECT_THAT(journal().frames_of("P", "every_frame"), IsEmpty());
  p.set_enabled(true);
  f.frames(1);
  EXPECT_THAT(journal().frames_of("P", "first_frame"), ElementsAre(4));
  EXPECT_THAT(journal().frames_of("P", "every_frame"), ElementsAre(4));
}

}  // namespace
}  // namespace torvund::testing
