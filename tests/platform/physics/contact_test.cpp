#include <ostream>

#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.hpp"

namespace torvund::testing {
namespace {

using Moments = std::vector<std::string>;

// Stays come in every step after the begin, none in the begin's own step, none after the end.
void expect_stays_every_step(const PhysicsRecorder& r, const char* begin, const char* stay, const char* end) {
  const auto* b = r.first(begin);
  ASSERT_NE(b, nullptr);
  const auto* e = r.first(end);
  const std::uint64_t last = e ? e->frame - 1 : r.log.back().frame;
  std::vector<std::uint64_t> frames;
  for (const auto& x : r.log) {
    if (x.moment == stay) frames.push_back(x.frame);
  }
  ASSERT_EQ(frames.size(), last - b->frame) << "a stay missing or doubled";
  for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], b->frame + 1 + i);
}

TEST(PhysicsContacts, FallingBodyLandsStaysAndLeaves) {
  PhysicsFixture f;
  SceneObject& ground = f.ground();
  SceneObject& crate = f.crate("Crate", {0.0f, 3.0f});
  auto& on_crate = f.record(crate);
  auto& on_ground = f.record(ground);

  f.step(100);
  ASSERT_EQ(on_crate.changes(), Moments{"contact_begin"});
  ASSERT_EQ(on_ground.changes(), Moments{"contact_begin"});
  const auto& begin = *on_crate.first("contact_begin");
  EXPECT_EQ(begin.other, &ground);
  EXPECT_EQ(begin.other_collider, ground.get<BoxCollider>());
  EXPECT_EQ(begin.own_collider, crate.get<BoxCollider>());
  EXPECT_LT(begin.normal.y, -0.99f);  // from the crate towards the ground
  EXPECT_GT(begin.relative.y, 3.0f);  // the ground comes up at the falling crate
  EXPECT_GT(on_ground.first("contact_begin")->normal.y, 0.99f);
  EXPECT_LT(on_ground.first("contact_begin")->relative.y, -3.0f);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);

  // Thrown upwards, it leaves the ground in the next step or two.
  f.body(crate).set_velocity({0.0f, 8.0f});
  f.step(10);
  EXPECT_EQ(on_crate.changes(), (Moments{"contact_begin", "contact_end"}));
  EXPECT_EQ(on_ground.changes(), (Moments{"contact_begin", "contact_end"}));
  EXPECT_EQ(on_crate.first("contact_end")->other, &ground);
  expect_stays_every_step(on_crate, "contact_begin", "contact_stay", "contact_end");
  expect_stays_every_step(on_ground, "contact_begin", "contact_stay", "contact_end");
}

TEST(PhysicsContacts, TriggerBeginStaysEnd) {
  PhysicsFixture f;
  SceneObject& zone = f.wall("Zone", {3.0f, 0.0f}, {1.0f, 4.0f});
  zone.get<BoxCollider>()->set_trigger(true);
  SceneObject& runner = f.crate("Runner", {0.0f, 0.0f}, 0.0f);
  f.body(runner).set_velocity({5.0f, 0.0f});
  auto& on_runner = f.record(runner);
  auto& on_zone = f.record(zone);

  f.step(60);
  EXPECT_EQ(on_runner.changes(), (Moments{"trigger_begin", "trigger_end"}));
  EXPECT_EQ(on_zone.changes(), (Moments{"trigger_begin", "trigger_end"}));
  EXPECT_EQ(on_runner.first("trigger_begin")->other, &zone);
  EXPECT_EQ(on_zone.first("trigger_begin")->other, &runner);
  // Two boxes of width 1 overlap for 2 units of travel at 5 per second: about 20 steps.
  EXPECT_NEAR(on_runner.count("trigger_stay"), 20, 2);
  expect_stays_every_step(on_runner, "trigger_begin", "trigger_stay", "trigger_end");
  EXPECT_EQ(on_runner.count("contact_begin"), 0);
  // A trigger does not push.
  EXPECT_NEAR(f.body(runner).velocity().x, 5.0f, 1e-4f);
}

// How one side stops touching while the contact lasts.
struct Leaving {
  const char* name;
  friend void PrintTo(const Leaving& c, std::ostream* os) { *os << c.name; }
  std::function<void(PhysicsFixture&, SceneObject& crate, SceneObject& ground)> act;
  bool crate_gone;     // the crate's side receives nothing more
  bool other_is_null;  // the ground's end names no object (it was removed)
};

class PhysicsContactEnds : public ::testing::TestWithParam<Leaving> {};

TEST_P(PhysicsContactEnds, SurvivorGetsOneEnd) {
  PhysicsFixture f;
  SceneObject& ground = f.ground();
  SceneObject& crate = f.crate("Crate", {0.0f, 0.6f});
  // Kept outside the recorder: a removed crate takes its recorder with it.
  std::vector<PhysicsRecorder::Entry> crate_heard;
  f.record(crate).hook = [&](const PhysicsRecorder::Entry& e) { crate_heard.push_back(e); };
  auto& on_ground = f.record(ground);
  f.step(20);
  ASSERT_EQ(on_ground.changes(), Moments{"contact_begin"});

  GetParam().act(f, crate, ground);
  f.step(5);
  EXPECT_EQ(on_ground.changes(), (Moments{"contact_begin", "contact_end"}));
  const auto& end = *on_ground.first("contact_end");
  if (GetParam().other_is_null) {
    EXPECT_EQ(end.other, nullptr);
    EXPECT_EQ(end.other_collider, nullptr);
  } else {
    EXPECT_EQ(end.other, &crate);
  }
  // No stay after the end, on either side.
  EXPECT_EQ(on_ground.log.back().moment, "contact_end");
  for (const auto& e : crate_heard) {
    EXPECT_LE(e.frame, end.frame);
    if (GetParam().crate_gone) {
      EXPECT_NE(e.moment, "contact_end");
    }
  }
  if (!GetParam().crate_gone) {
    EXPECT_EQ(crate_heard.back().moment, "contact_end");
  }
  EXPECT_EQ(f.physics().touching_pairs(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsContactEnds,
    ::testing::Values(
        Leaving{"Removed", [](PhysicsFixture& f, SceneObject& c, SceneObject&) { f.engine().remove(&c); }, true, true},
        Leaving{"Deactivated", [](PhysicsFixture&, SceneObject& c, SceneObject&) { c.set_active(false); }, true, false},
        Leaving{"ParentDeactivated",
                [](PhysicsFixture& f, SceneObject& c, SceneObject&) {
                  SceneObject& holder = f.make("Holder");
                  c.set_parent(&holder);
                  holder.set_active(false);
                },
                true, false},
        Leaving{"ColliderDisabled",
                [](PhysicsFixture&, SceneObject& c, SceneObject&) { c.get<BoxCollider>()->set_enabled(false); }, false,
                false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(PhysicsContacts, DeactivatedSideComesBackWithANewBegin) {
  PhysicsFixture f;
  SceneObject& ground = f.ground();
  SceneObject& crate = f.crate("Crate", {0.0f, 0.6f});
  auto& on_ground = f.record(ground);
  f.step(10);
  crate.set_active(false);
  f.step(3);
  crate.set_active(true);
  f.step(3);
  EXPECT_EQ(on_ground.changes(), (Moments{"contact_begin", "contact_end", "contact_begin"}));
}

TEST(PhysicsContacts, HandlersMayRemoveDeactivateAndCreateDuringDispatch) {
  PhysicsFixture f;
  SceneObject& ground = f.ground();
  auto& on_ground = f.record(ground);
  std::vector<ObjectRef> crates;
  crates.reserve(6);
  for (int i = 0; i < 6; ++i) {
    crates.emplace_back(&f.crate("Crate" + std::to_string(i), {static_cast<float>(i) * 1.5f - 4.0f, 0.6f}));
  }
  int made = 0;
  // Every begin the ground sees: deactivate that crate, remove another, make a new one.
  on_ground.hook = [&](const PhysicsRecorder::Entry& e) {
    if (e.moment != "contact_begin" || !e.other) return;
    e.other->set_active(false);
    f.engine().remove(crates[static_cast<std::size_t>(made) % crates.size()].get());
    ++made;
    f.crate("Spawned" + std::to_string(made), {10.0f + static_cast<float>(made), 3.0f});
  };
  f.step(60);
  EXPECT_GT(made, 0);
  // Each begin is matched by one end at most, and nothing is left touching but live pairs.
  EXPECT_LE(on_ground.count("contact_end"), on_ground.count("contact_begin"));
  for (const auto& e : on_ground.log) {
    if (e.moment == "contact_stay") {
      EXPECT_TRUE(e.other && e.other->active());
    }
  }
}

TEST(PhysicsContacts, ResizeThatStillTouchesKeepsThePair) {
  PhysicsFixture f;
  SceneObject& ground = f.ground();
  SceneObject& crate = f.crate("Crate", {0.0f, 0.6f});
  auto& on_ground = f.record(ground);
  f.step(20);
  crate.get<BoxCollider>()->set_size({1.2f, 1.0f});
  f.step(5);
  EXPECT_EQ(on_ground.changes(), Moments{"contact_begin"});
  expect_stays_every_step(on_ground, "contact_begin", "contact_stay", "contact_end");
  // Made shorter from below and lifted clear: a real end.
  crate.get<BoxCollider>()->set_offset({0.0f, 0.5f});
  f.body(crate).set_gravity_scale(0.0f);
  f.step(5);
  EXPECT_EQ(on_ground.changes(), (Moments{"contact_begin", "contact_end"}));
}

TEST(PhysicsContacts, EachSideHearsOnItsColliderObjectAndItsBodyObject) {
  PhysicsFixture f;
  SceneObject& ground = f.ground();
  SceneObject& crate = f.crate("Crate", {0.0f, 3.0f});
  SceneObject& feet = f.make("Feet", &crate);
  feet.set_local_position({0.0f, -0.5f});
  auto& sensor = feet.add<BoxCollider>();
  sensor.set_size({0.5f, 0.2f});
  sensor.set_trigger(true);
  auto& on_crate = f.record(crate);
  auto& on_feet = f.record(feet);
  f.step(100);
  EXPECT_EQ(on_feet.changes(), Moments{"trigger_begin"});
  EXPECT_EQ(on_feet.first("trigger_begin")->own_collider, &sensor);
  EXPECT_EQ(on_feet.first("trigger_begin")->other, &ground);
  // The body's object hears both its solid box and its trigger child.
  EXPECT_EQ(on_crate.count("trigger_begin"), 1);
  EXPECT_EQ(on_crate.count("contact_begin"), 1);
  EXPECT_EQ(sensor.body(), crate.get<Body>());
}

TEST(PhysicsContacts, LayerMatrixDecidesWhetherBodiesMeet) {
  for (const bool collide : {true, false}) {
    PhysicsFixture f;
    f.physics().layers().set(3, 5, collide);
    SceneObject& ground = f.wall("Ground", {0.0f, -0.5f}, {40.0f, 1.0f}, 5);
    SceneObject& crate = f.crate("Crate", {0.0f, 2.0f});
    crate.set_layer(3);
    auto& on_ground = f.record(ground);
    f.step(60);
    EXPECT_EQ(on_ground.count("contact_begin"), collide ? 1 : 0) << collide;
    if (collide) {
      EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
      // Moved to a layer the ground ignores, it ends the contact and drops through.
      f.physics().layers().set(4, 5, false);
      crate.set_layer(4);
      f.step(30);
      EXPECT_EQ(on_ground.changes(), (Moments{"contact_begin", "contact_end"}));
      EXPECT_LT(crate.position().y, -0.5f);
    } else {
      EXPECT_LT(crate.position().y, -2.0f);
    }
  }
}

}  // namespace
}  // namespace torvund::testing
