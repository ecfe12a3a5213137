// Timed sequences (co_await wait / next_frame) and delayed calls by operation name.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/probe_components.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Pins down the exact frame in which a waiting coroutine resumes or a delayed call fires, by
// noting events in a journal and comparing frame numbers. A sequence runs inside start() up to its
// first co_await; its later steps run after every_frame and before after_frame, as do the delayed
// calls. f.frames() steps 1/60 s at a time, so at normal speed a delay of t seconds asked for in
// frame n is due in frame n + 60t, rounded up. A request made between frames counts as made in the
// frame that ran last.
class Sequences : public ::testing::Test {
 protected:
  // The journal is shared by the tests of the process, so entries of an earlier test would upset
  // the exact lists compared here.
  Sequences() { journal().clear(); }
  Engine& engine() { return f.engine(); }
  Probe& probe_on(std::string name) { return f.make(std::move(name)).add<Probe>(); }
  // An operation that notes its own name.
  static void noting_operation(Probe& p, const std::string& name) {
    // The name is captured by value because callers pass temporaries that are gone when the
    // operation runs.
    p.define_operation(name, [&p, name] { p.note(name); });
  }

  Stage f;
};

TEST_F(Sequences, RunAtOnceUpToTheFirstWait) {
  Probe& p = probe_on("P");
  const SequenceId id = p.start(noted_wait(&p, "s", 1.0f));
  EXPECT_NE(id, 0u);
  EXPECT_THAT(journal().all(), ElementsAre("P.created", "P.s.begin"));
  EXPECT_EQ(engine().scheduler().running_count(), 1u);
}

struct WaitCase {
  const char* name;
  float scale;
  float seconds;
  std::uint64_t resumed_in;  // 0: never (within 400 frames)
  friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class WaitResumes : public Sequences, public ::testing::WithParamInterface<WaitCase> {};

// Started in frame 5's every_frame. A time scale of 0 holds every timed wait, even one of 0
// (only next_frame() goes on).
TEST_P(WaitResumes, InTheFirstFrameWhoseGameTimeReachedTheWait) {
  Probe& p = probe_on("P");
  engine().time().set_time_scale(GetParam().scale);
  const float seconds = GetParam().seconds;
  p.on_every_frame = [seconds](Probe& self) {
    if (self.frame() == 5) self.start(noted_wait(&self, "s", seconds));
  };
  f.frames(400);
  EXPECT_THAT(journal().frames_of("P", "s.begin"), ElementsAre(5));
  if (GetParam().resumed_in == 0) {
    EXPECT_THAT(journal().frames_of("P", "s.end"), IsEmpty());
    EXPECT_EQ(engine().scheduler().running_count(), 1u);
  } else {
    EXPECT_THAT(journal().frames_of("P", "s.end"), ElementsAre(GetParam().resumed_in));
    EXPECT_EQ(engine().scheduler().running_count(), 0u);
  }
}

// Started in frame 5, one second takes 60 frames and ends in 65; at half speed it takes 120 and
// ends in 125, at double speed 30 and ends in 35. A wait of 0.02 s is 1.2 frames, so frame 6 is
// too early and it ends in 7.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitResumes,
    ::testing::Values(WaitCase{"one_second", 1.0f, 1.0f, 65}, WaitCase{"one_second_half_speed", 0.5f, 1.0f, 125},
                      WaitCase{"one_second_double_speed", 2.0f, 1.0f, 35},
                      WaitCase{"one_second_stopped_time", 0.0f, 1.0f, 0}, WaitCase{"zero_stopped_time", 0.0f, 0.0f, 0},
                      WaitCase{"half_second", 1.0f, 0.5f, 35}, WaitCase{"a_bit_over_a_frame", 1.0f, 0.02f, 7},
                      WaitCase{"zero_is_next_frame", 1.0f, 0.0f, 6}, WaitCase{"three_seconds", 1.0f, 3.0f, 185}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(Sequences, NextFrameResumesEvenWhileTimeStandsStill) {
  Probe& p = probe_on("P");
  engine().time().set_time_scale(0.0f);
  f.frames(2);
  p.start(ticking(&p, "tick"));  // ticks at once (frame 2), then once a frame
  f.frames(3);
  EXPECT_THAT(journal().frames_of("P", "tick"), ElementsAre(2, 3, 4, 5));
}

Sequence unscaled_wait(Probe* p) {
  co_await wait_unscaled(0.5f);
  p->note("unscaled.end");
}

TEST_F(Sequences, UnscaledWaitRunsWhileTimeStandsStill) {
  Probe& p = probe_on("P");
  engine().time().set_time_scale(0.0f);
  f.frames(10);
  // Started after frame 10: 0.5 s of unscaled time is 30 frames, which gives frame 40 although the
  // game clock has not moved.
  p.start(unscaled_wait(&p));
  f.frames(40);
  EXPECT_THAT(journal().frames_of("P", "unscaled.end"), ElementsAre(40));
}

TEST_F(Sequences, SeveralOnOneComponentStopByIdOrAllAtOnce) {
  Probe& p = probe_on("P");
  f.frames(1);
  p.start(ticking(&p, "a"));
  const SequenceId b = p.start(ticking(&p, "b"));
  p.start(ticking(&p, "c"));
  f.frames(2);  // frames 2, 3
  // By now b has ticked in frames 1, 2 and 3; stopping it must not disturb its neighbours.
  p.stop(b);
  f.frames(2);  // frames 4, 5
  EXPECT_THAT(journal().frames_of("P", "a"), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_THAT(journal().frames_of("P", "b"), ElementsAre(1, 2, 3));
  EXPECT_THAT(journal().frames_of("P", "c"), ElementsAre(1, 2, 3, 4, 5));
  // Within a frame they resume in the order they were started.
  EXPECT_THAT(journal().frame(3), ElementsAre("P.physics_step", "P.every_frame", "P.a", "P.b", "P.c", "P.after_frame"));

  p.stop_sequences();
  EXPECT_EQ(engine().scheduler().running_count(), 0u);
  f.frames(2);
  EXPECT_EQ(journal().count("P", "a"), 5);
  EXPECT_EQ(journal().count("P", "c"), 5);
}

// Stops itself from inside its own step, by id or through its owner. A coroutine must not be
// destroyed while it is running, so the stop can free it only once the body has reached its next
// co_await, still in the same frame.
class SelfStopping : public Probe {
 public:
  static constexpr std::string_view kTypeName = "SelfStopping";
  SequenceId own = 0;
  bool by_id = true;
  static Sequence run(SelfStopping* self) {
    DestroyNote freed{self, "freed"};
    self->note("one");
    co_await next_frame();
    self->note("two");
    if (self->by_id) {
      self->stop(self->own);
    } else {
      self->stop_sequences();
    }
    co_await next_frame();
    self->note("three");  // never: the sequence was stopped
  }
};

TEST_F(Sequences, ASequenceCanStopItself) {
  for (const bool by_id : {true, false}) {
    SCOPED_TRACE(by_id ? "stop(id)" : "stop_sequences()");
    journal().clear();
    SelfStopping& p = f.make(by_id ? "ById" : "ByOwner").add<SelfStopping>();
    p.by_id = by_id;
    // The id is stored after the first step has already run, which is early enough because the
    // body reads it only after next_frame().
    p.own = p.start(SelfStopping::run(&p));
    // Both rounds share one stage and the second starts five frames after the first, so the
    // expected frames are relative.
    const std::uint64_t started = p.frame();
    f.frames(5);
    const std::string who = p.who();
    EXPECT_THAT(journal().frames_of(who, "one"), ElementsAre(started));
    EXPECT_THAT(journal().frames_of(who, "two"), ElementsAre(started + 1));
    EXPECT_THAT(journal().frames_of(who, "three"), IsEmpty());
    EXPECT_THAT(journal().frames_of(who, "freed"), ElementsAre(started + 1));
    EXPECT_EQ(engine().scheduler().running_count(), 0u);
  }
}

Sequence inner(Probe* p) {
  p->note("inner.begin");
  co_await next_frame();
  p->note("inner.end");
}

Sequence outer(Probe* p) {
  p->note("outer.begin");
  co_await next_frame();
  p->start(inner(p));
  p->note("outer.after_start");
  // Reached in frame 2; 0.1 s is 6 frames, so it ends in frame 8.
  co_await wait(0.1f);
  p->note("outer.end");
}

TEST_F(Sequences, ASequenceCanStartAnother) {
  Probe& p = probe_on("P");
  f.frames(1);
  p.start(outer(&p));
  journal().clear();
  f.frames(10);
  // The inner one runs at once up to its wait, inside the outer one's step, and resumes next
  // frame, not in the pass that started it.
  EXPECT_THAT(journal().frames_of("P", "inner.begin"), ElementsAre(2));
  EXPECT_THAT(journal().frames_of("P", "outer.after_start"), ElementsAre(2));
  EXPECT_THAT(journal().frames_of("P", "inner.end"), ElementsAre(3));
  EXPECT_THAT(journal().frames_of("P", "outer.end"), ElementsAre(8));
  const auto frame2 = journal().frame(2);
  const auto at = [&](const std::string& s) { return std::find(frame2.begin(), frame2.end(), s) - frame2.begin(); };
  EXPECT_LT(at("P.inner.begin"), at("P.outer.after_start"));
}

Sequence guarded_ticking(Probe* p) {
  // The loop never ends, so this local is destroyed only with the coroutine itself, and its note
  // marks the frame in which that happened.
  DestroyNote freed{p, "freed"};
  for (;;) {
    p->note("tick");
    co_await next_frame();
  }
}

TEST_F(Sequences, EndWithTheirObject) {
  Probe& p = probe_on("P");
  Probe& other = probe_on("Other");
  f.frames(1);
  p.start(guarded_ticking(&p));
  other.start(ticking(&other, "tick"));
  // The removal takes hold at the end of the frame, and the sequences run before that, so frame 3
  // still has its tick.
  p.on_every_frame = [](Probe& self) {
    if (self.frame() == 3) self.engine().remove(&self.object());
  };
  f.frames(5);
  EXPECT_THAT(journal().frames_of("P", "tick"), ElementsAre(1, 2, 3));
  // Freed with the object, at the end of its last frame.
  EXPECT_THAT(journal().frames_of("P", "freed"), ElementsAre(3));
  EXPECT_EQ(engine().scheduler().running_count(), 1u);
  EXPECT_THAT(journal().frames_of("Other", "tick"), ElementsAre(1, 2, 3, 4, 5, 6));
}

// --- delayed calls ---------------------------------------------------------------------

struct InvokeCase {
  const char* name;
  float scale;
  float delay;
  std::uint64_t fired_in;  // invoked in frame 5's every_frame; 0: never
  friend void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.name; }
};

class InvokeFires : public Sequences, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(InvokeFires, AfterTheDelayOfGameTime) {
  Probe& p = probe_on("P");
  noting_operation(p, "ping");
  engine().time().set_time_scale(GetParam().scale);
  const float delay = GetParam().delay;
  p.on_every_frame = [delay](Probe& self) {
    if (self.frame() == 5) self.invoke("ping", delay);
  };
  f.frames(400);
  // Under a stopped clock the call is held, not dropped: it stays pending even with a delay of 0.
  if (GetParam().fired_in == 0) {
    EXPECT_THAT(journal().frames_of("P", "ping"), IsEmpty());
    EXPECT_TRUE(p.is_invoking("ping"));
  } else {
    EXPECT_THAT(journal().frames_of("P", "ping"), ElementsAre(GetParam().fired_in));
    EXPECT_FALSE(p.is_invoking("ping"));
  }
}

INSTANTIATE_TEST_SUITE_P(Delays, InvokeFires,
                         ::testing::Values(InvokeCase{"zero_is_next_frame", 1.0f, 0.0f, 6},
                                           InvokeCase{"half_second", 1.0f, 0.5f, 35},
                                           InvokeCase{"one_second_half_speed", 0.5f, 1.0f, 125},
                                           InvokeCase{"stopped_time", 0.0f, 0.5f, 0},
                                           InvokeCase{"zero_stopped_time", 0.0f, 0.0f, 0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(Sequences, InvokeCanBeCancelledByNameOrAll) {
  Probe& p = probe_on("P");
  for (const char* op : {"a", "b", "c"}) noting_operation(p, op);
  f.frames(1);
  p.invoke("a", 0.5f);
  p.invoke("b", 0.5f);
  p.invoke("c", 0.5f);
  EXPECT_TRUE(p.is_invoking("a"));
  EXPECT_FALSE(p.is_invoking("d"));
  p.cancel_invoke("a");
  EXPECT_FALSE(p.is_invoking("a"));
  EXPECT_TRUE(p.is_invoking("b"));
  f.frames(40);
  EXPECT_THAT(journal().frames_of("P", "a"), IsEmpty());
  // Asked after frame 1, 0.5 s is due 30 frames later, in 31. Once fired, the call no longer
  // counts as pending.
  EXPECT_THAT(journal().frames_of("P", "b"), ElementsAre(31));
  EXPECT_FALSE(p.is_invoking("b"));

  p.invoke("a", 0.2f);
  p.invoke("b", 0.2f);
  p.cancel_invokes();
  EXPECT_FALSE(p.is_invoking("a"));
  EXPECT_FALSE(p.is_invoking("b"));
  // 0.2 s is 12 frames, so 40 would show a call that escaped the cancel. The counts cover the
  // whole test, hence the 1 for b.
  f.frames(40);
  EXPECT_EQ(journal().count("P", "a"), 0);
  EXPECT_EQ(journal().count("P", "b"), 1);
}

// Two calls due in the same frame run earliest due first, whatever order they were asked in.
TEST_F(Sequences, InvokesDueInOneFrameRunEarliestFirst) {
  Probe& p = probe_on("P");
  for (const char* op : {"late", "early"}) noting_operation(p, op);
  f.frames(1);
  p.invoke("late", 0.1f);  // due at 1/60 + 0.1: frame 7
  f.frames(5);
  p.invoke("early", 0.0f);  // due at 6/60, the end of frame 6: runs in frame 7 as well
  f.frames(1);
  ASSERT_EQ(journal().count("P", "late"), 1);
  ASSERT_EQ(journal().count("P", "early"), 1);
  // The call named late is due at 7/60 s and early at 6/60 s, so early goes first though it was
  // asked for last. No physics step falls in frame 7: physics does not step once per frame.
  EXPECT_THAT(journal().frame(7), ElementsAre("P.every_frame", "P.early", "P.late", "P.after_frame"));
}

TEST_F(Sequences, InvokesDueInOneLongFrameRunEarliestFirst) {
  Probe& p = probe_on("P");
  for (const char* op : {"third", "first", "second"}) noting_operation(p, op);
  f.frames(1);
  p.invoke("third", 0.2f);
  p.invoke("first", 0.05f);
  p.invoke("second", 0.1f);
  journal().clear();
  // Frame 1 ended at 1/60 s, so the calls are due at about 0.067, 0.117 and 0.217 s, and this one
  // frame carries the clock to 0.267 s, past all three.
  engine().run_frame(0.25);
  std::vector<std::string> seen = journal().all();
  std::erase(seen, "P.physics_step");
  EXPECT_THAT(seen, ElementsAre("P.every_frame", "P.first", "P.second", "P.third", "P.after_frame"));
}

TEST_F(Sequences, InvokesSurviveDeactivationButNotRemoval) {
  Probe& sleeper = probe_on("Sleeper");
  Probe& doomed = probe_on("Doomed");
  noting_operation(sleeper, "ping");
  noting_operation(doomed, "ping");
  f.frames(1);
  sleeper.invoke("ping", 0.5f);
  doomed.invoke("ping", 0.5f);
  sleeper.object().set_active(false);
  EXPECT_TRUE(sleeper.is_invoking("ping"));
  // Removed with its call pending for frame 31; the 60 frames go well past that, so an empty list
  // means the call was dropped.
  engine().remove(&doomed.object());
  f.frames(60);
  EXPECT_THAT(journal().frames_of("Sleeper", "ping"), ElementsAre(31));
  EXPECT_THAT(journal().frames_of("Doomed", "ping"), IsEmpty());
}

TEST_F(Sequences, AnOperationCanInvokeItselfAgain) {
  Probe& p = probe_on("P");
  p.define_operation("again", [&p] {
    p.note("again");
    // The count includes the note just made: 1 and 2 ask again, 3 does not, so frames 5 to 7 stay
    // quiet.
    if (journal().count("P", "again") < 3) p.invoke("again", 0.0f);
  });
  f.frames(1);
  p.invoke("again", 0.0f);
  f.frames(6);
  // A delay of 0 is the next frame, never the same pass.
  EXPECT_THAT(journal().frames_of("P", "again"), ElementsAre(2, 3, 4));
}

}  // namespace
}  // namespace torvund::testing
