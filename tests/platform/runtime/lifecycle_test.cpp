// Removal at the end of a frame, and deactivation with what it stops and what it defers.

#include <ostream>
#include <random>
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

class Lifecycle : public ::testing::Test {
 protected:
  Lifecycle() { journal().clear(); }
  Engine& engine() { return f.engine(); }
  // With an empty label the probe is journaled under its object's name. Tests that put two probes
  // on one object pass labels to keep them apart.
  Probe& probe_on(SceneObject& o, std::string label = "") {
    Probe& p = o.add<Probe>();
    p.label = std::move(label);
    return p;
  }
  Probe& probe_on(std::string name, SceneObject* parent = nullptr) {
    return f.make(std::move(name), parent).add<Probe>();
  }

  Stage f;
};

// --- removal ---------------------------------------------------------------------------

TEST_F(Lifecycle, RemovalWaitsForTheEndOfTheFrameAndTakesTheSubtree) {
  // Parent carries two probes and heads a chain of three objects, so the expected list shows both
  // the order of components within an object and the order down the subtree.
  SceneObject& parent = f.make("Parent");
  Probe& p1 = probe_on(parent, "p1");
  probe_on(parent, "p2");
  SceneObject& child = f.make("Child", &parent);
  Probe& pc = probe_on(child, "child");
  SceneObject& grandchild = f.make("Grandchild", &child);
  probe_on(grandchild, "grandchild");
  Probe& other = probe_on("Other");
  // Other survives the removal, so its two references show that links held by a living component
  // go empty along with standalone ones.
  other.buddy = &p1;
  other.target = &child;
  const ObjectRef parent_ref(&parent);
  const Ref<Probe> child_probe(&pc);
  f.frames(1);

  // Asked in the middle of frame 3 by a component that runs after the doomed ones.
  Probe& asker = probe_on("Asker");
  // Asker is made after frame 1, so frame 2 takes its first_frame and frame 3 holds only regular
  // moments. The request comes during every_frame, with after_frame still to run for the doomed
  // objects.
  asker.on_every_frame = [&](Probe& p) {
    if (p.frame() == 3) engine().remove(&parent);
  };
  f.frames(1);
  journal().clear();
  f.frames(1);

  // The whole frame still ran for the doomed objects, and removed() came last, once each.
  EXPECT_THAT(
      journal().frame(3),
      ElementsAre("p1.physics_step", "p2.physics_step", "child.physics_step", "grandchild.physics_step",
                  "Other.physics_step", "Asker.physics_step", "p1.every_frame", "p2.every_frame", "child.every_frame",
                  "grandchild.every_frame", "Other.every_frame", "Asker.every_frame", "p1.after_frame",
                  "p2.after_frame", "child.after_frame", "grandchild.after_frame", "Other.after_frame",
                  "Asker.after_frame", "p1.removed", "p2.removed", "child.removed", "grandchild.removed"));
  // From here on the doomed objects may only be asked about through references, names or the
  // journal; parent, child and the probe references are no longer valid.
  EXPECT_FALSE(parent_ref);
  EXPECT_EQ(parent_ref.get(), nullptr);
  EXPECT_FALSE(child_probe);
  EXPECT_FALSE(other.buddy);
  EXPECT_FALSE(other.target);
  EXPECT_EQ(engine().find("Child"), nullptr);
  // Other and Asker are what is left.
  EXPECT_EQ(engine().world().size(), 2u);

  journal().clear();
  f.frames(3);
  EXPECT_EQ(journal().count("Other", "every_frame"), 3);
  EXPECT_EQ(journal().count("p1", "removed") + journal().count("child", "removed"), 0);
}

// The child is asked for by itself, through its parent, and once more at the end. All the calls
// come between frames, while both objects still exist, since removal waits for the end of the next
// frame.
TEST_F(Lifecycle, RemovedIsCalledOncePerComponentEvenWhenAskedTwiceAndWithTheParent) {
  SceneObject& parent = f.make("Parent");
  probe_on(parent, "p1");
  probe_on(parent, "p2");
  SceneObject& child = f.make("Child", &parent);
  probe_on(child, "child");
  f.frames(1);
  engine().remove(&child);
  engine().remove(&parent);
  // At 60 frames a second this falls due about 30 frames later, long after the objects are gone.
  // The 40 frames below run past that point, so a leftover request would have had its chance to
  // act.
  engine().remove(&parent, 0.5f);
  engine().remove(&child);
  f.frames(40);
  EXPECT_EQ(journal().count("p1", "removed"), 1);
  EXPECT_EQ(journal().count("p2", "removed"), 1);
  EXPECT_EQ(journal().count("child", "removed"), 1);
  EXPECT_EQ(engine().world().size(), 0u);
}

struct RemovalRequest {
  std::uint64_t frame;  // asked during this frame's every_frame
  // Seconds of game time; zero or less means the end of the frame in which it was asked.
  float delay;
};
struct RemovalCase {
  const char* name;
  std::vector<RemovalRequest> requests;
  std::uint64_t removed_in;  // the frame at whose end the object goes
  friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
};

class DelayedRemoval : public Lifecycle, public ::testing::WithParamInterface<RemovalCase> {};

// Each request gives a due frame, and the smallest of them decides. A later request can bring the
// removal forward but cannot push it back.
TEST_P(DelayedRemoval, TheEarliestRequestWins) {
  Probe& p = probe_on("Target");
  // The callback keeps its own copy of the list, because it runs again in each frame until the
  // target goes.
  const auto requests = GetParam().requests;
  p.on_every_frame = [this, requests](Probe& self) {
    for (const auto& r : requests) {
      if (r.frame == self.frame()) engine().remove(&self.object(), r.delay);
    }
  };
  const ObjectRef ref(&p.object());
  // The latest overridden request is due in frame 131 (asked in 11 with 2 seconds), so 200 frames
  // also cover the time when a losing request would come due.
  f.frames(200);
  EXPECT_THAT(journal().frames_of("Target", "removed"), ElementsAre(GetParam().removed_in));
  // It ran its whole last frame.
  const auto updates = journal().frames_of("Target", "after_frame");
  ASSERT_FALSE(updates.empty());
  EXPECT_EQ(updates.back(), GetParam().removed_in);
  EXPECT_FALSE(ref);
}

// A second is 60 frames. In later_shorter_wins the first request is due in 1 + 120 = 121 and the
// second in 11 + 30 = 41, so 41 wins. In later_longer_does_not_delay the first is due in 1 + 30 =
// 31 and the second in 11 + 120 = 131, so 31 stays.
INSTANTIATE_TEST_SUITE_P(Requests, DelayedRemoval,
                         ::testing::Values(RemovalCase{"now", {{1, 0.0f}}, 1},
                                           RemovalCase{"one_second", {{1, 1.0f}}, 61},
                                           RemovalCase{"half_second", {{10, 0.5f}}, 40},
                                           RemovalCase{"later_shorter_wins", {{1, 2.0f}, {11, 0.5f}}, 41},
                                           RemovalCase{"later_longer_does_not_delay", {{1, 0.5f}, {11, 2.0f}}, 31},
                                           RemovalCase{"same_frame_now_wins", {{5, 1.0f}, {5, 0.0f}}, 5},
                                           RemovalCase{"negative_delay_is_now", {{5, -3.0f}}, 5}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(Lifecycle, RemovalWithADelayFollowsScaledTime) {
  Probe& p = probe_on("Target");
  engine().time().set_time_scale(0.5f);
  f.frames(1);
  // At half speed a frame adds 1/120 s of game time, so one second takes 120 frames after frame 1,
  // which gives frame 121. Unscaled time would give 61.
  engine().remove(&p.object(), 1.0f);  // asked between frames 1 and 2, at game time 1/120
  f.frames(300);
  EXPECT_THAT(journal().frames_of("Target", "removed"), ElementsAre(121));
}

TEST_F(Lifecycle, RemovingAChildLeavesTheParentAndDetachesIt) {
  SceneObject& parent = f.make("Parent");
  probe_on(parent, "parent");
  SceneObject& child = f.make("Child", &parent);
  probe_on(child, "child");
  f.frames(1);
  engine().remove(&child);
  f.frames(1);
  // The parent must drop its link to the child as well, or its child list would point to an object
  // that is gone.
  EXPECT_EQ(parent.child_count(), 0u);
  EXPECT_EQ(parent.find_child("Child"), nullptr);
  EXPECT_EQ(journal().count("parent", "removed"), 0);
  EXPECT_EQ(journal().count("child", "removed"), 1);
  EXPECT_EQ(engine().world().size(), 1u);
}

// --- deactivation ----------------------------------------------------------------------

TEST_F(Lifecycle, DeactivationStopsMomentsAndSequencesOfTheSubtree) {
  SceneObject& parent = f.make("Parent");
  Probe& pp = probe_on(parent, "parent");
  SceneObject& child = f.make("Child", &parent);
  Probe& pc = probe_on(child, "child");
  f.frames(1);
  // Both sequences are started between frames on active objects. The count of two below makes sure
  // they are really running before they are stopped.
  pp.start(ticking(&pp, "parent_tick"));
  pc.start(ticking(&pc, "child_tick"));
  f.frames(2);
  ASSERT_EQ(engine().scheduler().running_count(), 2u);

  journal().clear();
  parent.set_active(false);
  // The calls are made inside set_active(), parent before child, without waiting for a frame.
  EXPECT_THAT(journal().all(), ElementsAre("parent.deactivated", "child.deactivated"));
  // active() takes the ancestors into account, while active_self() is the object's own flag. The
  // child keeps its flag, which is why switching the parent on again brings it back.
  EXPECT_FALSE(child.active());
  EXPECT_TRUE(child.active_self());
  EXPECT_EQ(engine().scheduler().running_count(), 0u);
  f.frames(5);
  EXPECT_THAT(journal().all(), ElementsAre("parent.deactivated", "child.deactivated"));

  journal().clear();
  parent.set_active(true);
  EXPECT_THAT(journal().all(), ElementsAre("parent.activated", "child.activated"));
  f.frames(3);
  // Moments resume (without a second first frame); the stopped sequences stay stopped.
  EXPECT_EQ(journal().count("parent", "every_frame"), 3);
  EXPECT_EQ(journal().count("child", "every_frame"), 3);
  // Frames 7 and 13 are the ones without a step around here, so each of these three has exactly
  // one.
  EXPECT_EQ(journal().count("child", "physics_step"), 3);  // frames 9, 10, 11
  EXPECT_EQ(journal().count("parent", "first_frame"), 0);
  EXPECT_EQ(journal().count("parent", "parent_tick"), 0);
  EXPECT_EQ(journal().count("child", "child_tick"), 0);
}

// First was made before Second, so its every_frame runs earlier in the same pass. Second has
// already had its physics_step, but loses both every_frame and after_frame, so activity must be
// looked at again for each moment and not once per frame.
TEST_F(Lifecycle, DeactivatingInsideAFrameStopsTheRestOfThatFrameForTheObject) {
  Probe& first = probe_on("First");
  Probe& second = probe_on("Second");
  f.frames(1);
  first.on_every_frame = [&](Probe& self) {
    if (self.frame() == 2) second.object().set_active(false);
  };
  journal().clear();
  f.frames(1);
  EXPECT_THAT(journal().frame(2), ElementsAre("First.physics_step", "Second.physics_step", "First.every_frame",
                                              "Second.deactivated", "First.after_frame"));
}

TEST_F(Lifecycle, ChildThatIsItselfInactiveStaysOutOfItsParentsReactivation) {
  SceneObject& parent = f.make("Parent");
  probe_on(parent, "parent");
  SceneObject& child = f.make("Child", &parent);
  probe_on(child, "child");
  f.frames(1);
  // The child's own flag goes off before the parent's. Reactivating the parent must respect that
  // flag and not simply wake the whole subtree.
  child.set_active(false);
  parent.set_active(false);
  journal().clear();
  parent.set_active(true);
  f.frames(2);
  EXPECT_EQ(journal().count("child", "activated"), 0);
  EXPECT_EQ(journal().count("child", "every_frame"), 0);
  EXPECT_EQ(journal().count("parent", "every_frame"), 2);
}

TEST_F(Lifecycle, CreatedIsDeferredForAnInactiveObjectUntilItIsFirstActivated) {
  SceneObject& sleeper = f.make("Sleeper");
  // Switched off before any component is added, so that add() finds an inactive object and holds
  // back the created-call.
  sleeper.set_active(false);
  Probe& p = probe_on(sleeper, "sleeper");
  // The child's own flag is on; it is inactive only through its parent, and that alone defers its
  // created-call too.
  SceneObject& child = f.make("Child", &sleeper);
  probe_on(child, "child");
  f.frames(3);
  EXPECT_THAT(journal().all(), IsEmpty());
  // A sequence cannot start on an inactive object.
  EXPECT_EQ(p.start(ticking(&p, "tick")), 0u);

  sleeper.set_active(true);
  // Each probe gets created directly before activated, and the parent is finished before the child
  // begins. All of it happens inside set_active(), while first_frame still waits for the next
  // frame, number 4.
  EXPECT_THAT(journal().all(), ElementsAre("sleeper.created", "sleeper.activated", "child.created", "child.activated"));
  f.frames(1);
  EXPECT_THAT(journal().frames_of("sleeper", "first_frame"), ElementsAre(4));
  EXPECT_THAT(journal().frames_of("child", "first_frame"), ElementsAre(4));

  // A second activation does not create again.
  sleeper.set_active(false);
  sleeper.set_active(true);
  EXPECT_EQ(journal().count("sleeper", "created"), 1);
  EXPECT_EQ(journal().count("child", "created"), 1);
}

TEST_F(Lifecycle, MovingUnderAnInactiveParentDeactivates) {
  SceneObject& box = f.make("Box");
  box.set_active(false);
  Probe& p = probe_on("Mover");
  f.frames(1);
  p.start(ticking(&p, "tick"));
  journal().clear();
  // The mover's own flag does not change. The new ancestor makes it inactive, and that has the
  // full effect of a deactivation: the call comes at once, and both updates and the running
  // sequence stop.
  p.object().set_parent(&box);
  EXPECT_THAT(journal().all(), ElementsAre("Mover.deactivated"));
  f.frames(2);
  EXPECT_EQ(journal().count("Mover", "every_frame"), 0);
  EXPECT_EQ(journal().count("Mover", "tick"), 0);
}

// active() and depth() are kept rather than walked up the chain on every question: after
// any run of flag changes and re-parenting they must still say what the walk would.
bool active_by_walk(const SceneObject& o) {
  // Starts at the object itself, as its own flag counts too; one switched-off link anywhere up the
  // chain is enough for false.
  for (const SceneObject* at = &o; at != nullptr; at = at->parent()) {
    if (!at->active_self()) return false;
  }
  return true;
}

int depth_by_walk(const SceneObject& o) {
  int d = 0;
  // Starts at the parent, so a root has depth 0.
  for (const SceneObject* at = o.parent(); at != nullptr; at = at->parent()) ++d;
  return d;
}

TEST_F(Lifecycle, ActiveAndDepthFollowEveryFlagChangeAndReparenting) {
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 24; ++i) {
    // Every third object is a root and the next two hang below it in a chain: O0 > O1 > O2, O3 >
    // O4 > O5 and so on, eight chains with depths 0 to 2.
    SceneObject* parent = i > 0 && i % 3 != 0 ? objects[static_cast<std::size_t>(i - 1)] : nullptr;
    objects.push_back(&f.make("O" + std::to_string(i), parent));
  }
  // The fixed seed makes a failing run repeatable.
  std::mt19937 random(7);
  auto pick = [&] { return objects[random() % objects.size()]; };
  for (int step = 0; step < 400; ++step) {
    SceneObject* o = pick();
    switch (random() % 3) {
      case 0: o->set_active(!o->active_self()); break;
      // The pick can be the object itself or one of its descendants. A refused call must leave the
      // kept values as they were, which the check below covers as well.
      case 1: o->set_parent(pick(), random() % 2 == 0); break;  // refused when it would make a loop
      default: o->set_parent(nullptr); break;
    }
    if (step % 50 == 0) f.frames(1);
    // All objects are checked after each step, not just the one changed, because a new flag or
    // parent alters the kept values of a whole subtree.
    for (const SceneObject* x : objects) {
      ASSERT_EQ(x->active(), active_by_walk(*x)) << x->name() << " after step " << step;
      ASSERT_EQ(x->depth(), depth_by_walk(*x)) << x->name() << " after step " << step;
    }
  }
}

TEST_F(Lifecycle, AChainDeeperThanTheCallStackCanBeSwitchedOffAndOn) {
  SceneObject* top = &f.make("Top");
  SceneObject* at = top;
  // Each link hangs below the one before, so the last sits at depth 3000. Anything that recursed
  // down the children would need at least one nested call per level, so activation and the frames
  // on either side of it have to cope with that depth.
  for (int i = 0; i < 3000; ++i) at = &f.make("Link", at);
  f.frames(2);
  top->set_active(false);
  EXPECT_FALSE(at->active());
  EXPECT_EQ(at->depth(), 3000);
  top->set_active(true);
  EXPECT_TRUE(at->active());
  f.frames(2);
}

// find() answers from an index by name: it must give what a walk in creation order would,
// through renames, copies of templates, deactivation and removal.
TEST_F(Lifecycle, FindByNameIsTheFirstActiveInCreationOrderThroughRenamesAndRemovals) {
  SceneObject& a = f.make("X");
  SceneObject& b = f.make("Y");
  SceneObject& c = f.make("X");
  EXPECT_EQ(engine().find("X"), &a);
  // Renaming must move the object from one index entry to the other: the next X in creation order
  // takes over, and Z is found at once.
  a.set_name("Z");
  EXPECT_EQ(engine().find("X"), &c);
  EXPECT_EQ(engine().find("Z"), &a);
  b.set_name("X");  // older than c: found first
  EXPECT_EQ(engine().find("X"), &b);
  b.set_active(false);
  EXPECT_EQ(engine().find("X"), &c);
  engine().remove(&c);
  f.frames(1);
  // One object is still named X, but it is inactive and so is passed over; c has gone with the end
  // of the frame.
  EXPECT_EQ(engine().find("X"), nullptr);
  b.set_active(true);
  EXPECT_EQ(engine().find("X"), &b);
  // The name b gave up must not linger in the index, even though b itself is alive and active.
  EXPECT_EQ(engine().find("Y"), nullptr);
}

}  // namespace
}  // namespace torvund::testing
