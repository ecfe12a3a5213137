// The pickups that feed the game-state counters: score items, souls, continues and lives,
// and the dropper that leaves copies behind on a timer.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pickups/item_continues.hpp"
#include "pickups/items_points.hpp"
#include "pickups/leave_objects.hpp"
#include "pickups/recover_life.hpp"
#include "pickups/souls.hpp"
#include "platform/content/object_desc.hpp"
#include "tests/pickups/pickups_fixture.hpp"

namespace torvund::testing::pickups {
namespace {

struct CounterStage {
  // A pickup lying at `at`: a trigger volume (or a solid box), a sound source, and T with
  // its sound set to `clip`.
  template <class T>
  T& pickup(const std::string& name, Vec3 at, const char* clip, bool trigger = true) {
    SceneObject& o = stage.make(name);
    o.set_layer(stage.layer(trigger ? "Trigger" : "Default"));
    o.set_position(at);
    o.add<BoxCollider>(Vec2{0.6f, 0.6f}, trigger);
    auto& source = o.add<AudioSource>();
    T& c = o.add<T>();
    c.s_Item = SoundClip(clip);
    c.FXItem = &source;
    return c;
  }
  // A hero entering at `at`, then standing clear again.
  void visit(Vec3 at, int frames_inside = 2) {
    stage.hero_to(at);
    stage.frames(frames_inside);
    stage.hero_to(PickupStage::kAway);
    stage.frames(2);
  }

  PickupStage stage;
};

class CounterPickupsTest : public ::testing::Test, protected CounterStage {};

// A score item dropped from above falls, lands on "Suelo" and floats there as a trigger,
// and is taken when the hero then enters it.
TEST_F(CounterPickupsTest, ScoreItemFallsLandsAndWaitsAsATrigger) {
  stage.ground(-2.0f);
  auto& item = pickup<ItemsPoints>("Gem", {0.0f, 2.0f, 0.0f}, "pickup_item", false);
  item.points = 10;
  Body& body = item.object().add<Body>();
  body.set_mass(0.2f);
  body.add_constraints(Body::freeze_rotation);
  item.m_Rigidbody2D = &body;
  SceneObject& gem = item.object();
  const ObjectRef ref(&gem);

  stage.frames(10);
  EXPECT_LT(gem.position().y, 2.0f) << "it falls";
  stage.frames(110);
  const float landed = gem.position().y;
  EXPECT_NEAR(landed, -2.0f + 0.3f, 0.05f) << "resting on the ground's top";
  EXPECT_EQ(body.gravity_scale, 0.0f);
  EXPECT_TRUE(gem.get<Collider>()->is_trigger());
  stage.frames(120);
  EXPECT_NEAR(gem.position().y, landed, 1e-3f) << "it waits where it landed";
  EXPECT_EQ(ControlGeneralJuego::MyScore, 0) << "the ground took nothing";

  stage.hero_to({0.0f, landed, 0.0f});
  stage.frames(2);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 10);
  EXPECT_EQ(stage.plays_of("Gem", "pickup_item"), 1);
  stage.frames(2);  // the kick acts in the next physics step
  EXPECT_GT(body.velocity().y, 0.0f) << "it jumps up when taken";
  stage.frames(10);
  EXPECT_FALSE(ref);
}

TEST_F(CounterPickupsTest, FallingScoreItemTouchedByTheHeroJumpsAwayWithItsColliderOff) {
  auto& item = pickup<ItemsPoints>("Gem", {0.0f, 2.0f, 0.0f}, "pickup_item", false);
  item.points = 25;
  Body& body = item.object().add<Body>();
  body.set_mass(0.2f);
  body.add_constraints(Body::freeze_rotation);
  item.m_Rigidbody2D = &body;
  const ObjectRef ref(&item.object());
  stage.hero_to({0.0f, 0.0f, 0.0f});  // in its way, hanging still
  const int touched = stage.frames_until([] { return ControlGeneralJuego::MyScore != 0; }, 120);
  ASSERT_GT(touched, 0);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 25);
  EXPECT_FALSE(item.object().get<Collider>()->enabled());
  stage.frames(2);
  EXPECT_GT(body.velocity().y, 0.0f) << "kicked upwards";
  EXPECT_EQ(ControlGeneralJuego::MyScore, 25) << "no second contact without a collider";
  stage.frames(12);
  EXPECT_FALSE(ref);
}

TEST_F(CounterPickupsTest, SoulGivesASoulAndFivePointsAndThreeGiveTheSoulBonus) {
  for (int i = 0; i < 3; ++i) {
    const Vec3 at{2.0f * static_cast<float>(i), 0.0f, 0.0f};
    pickup<Souls>("Soul " + std::to_string(i), at, "pickup_soul");
    stage.frames(1);
    visit(at);
    EXPECT_EQ(ControlGeneralJuego::souls_collected, i + 1);
    EXPECT_EQ(ControlGeneralJuego::MyScore, 5 * (i + 1));
    EXPECT_EQ(stage.plays_of("Soul " + std::to_string(i), "pickup_soul"), 1);
    EXPECT_EQ(stage.control().BonusCount, i < 2 ? 0 : 10);
  }
}

// A taken soul, score item, life or crystal stays 0.2 s (its sound plays from it); each
// touch meanwhile counts again.
TEST_F(CounterPickupsTest, TakenItemStaysAFifthOfASecondAndCountsEveryTouch) {
  Souls& soul = pickup<Souls>("Soul", {0.0f, 0.0f, 0.0f}, "pickup_soul");
  const ObjectRef ref(&soul.object());
  stage.frames(1);
  stage.hero_to({0.0f, 0.0f, 0.0f});
  stage.frames(2);
  stage.hero_to({3.0f, 0.0f, 0.0f});
  stage.frames(2);
  stage.hero_to({0.0f, 0.0f, 0.0f});
  stage.frames(2);
  EXPECT_TRUE(ref);
  EXPECT_EQ(ControlGeneralJuego::souls_collected, 2);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 10);
  stage.frames(10);
  EXPECT_FALSE(ref);
}

TEST_F(CounterPickupsTest, ContinueGivesAContinueOnEveryEntryAndStays) {
  pickup<ItemContinues>("Continue", {0.0f, 0.0f, 0.0f}, "pickup_continue");
  const ObjectRef ref(stage.engine().find("Continue"));
  stage.frames(1);
  for (int i = 1; i <= 3; ++i) {
    visit({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(ControlGeneralJuego::ContinuesNum, 3 + i);
  }
  stage.frames(60);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(ref->get<Collider>()->enabled());
  EXPECT_EQ(stage.plays_of("Continue", "pickup_continue"), 3);
}

// The life goes whether or not the life system gave anything.
TEST_F(CounterPickupsTest, LifeIsTakenAndRemovedEvenWhenItGivesNothing) {
  struct Case {
    const char* what;
    bool trigger;
    int lives;
    bool just_hit;  // a loss 0.2 s before: within the life system's cool-down
    int revive;
    int lives_after;
  };
  const Case cases[] = {
      {"trigger at 3 lives", true, 3, false, 3, 3},          {"solid at 3 lives", false, 3, false, 3, 3},
      {"trigger at 1 life", true, 1, false, 1, 2},           {"solid at 2 lives", false, 2, false, 1, 3},
      {"trigger at 1 life, revive 3", true, 1, false, 3, 3}, {"trigger within the cool-down", true, 3, true, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CounterStage t;
    t.stage.frames(60);
    LifeSystem::lifeNumbers = c.lives;
    if (c.just_hit) t.stage.lives().LostLife(1);
    RecoverLife& life = t.pickup<RecoverLife>("Life", {0.0f, 0.0f, 0.0f}, "pickup_life", c.trigger);
    life.revive = c.revive;
    const ObjectRef ref(&life.object());
    t.stage.frames(6);
    t.stage.hero_to({0.0f, 0.0f, 0.0f});
    t.stage.frames(3);
    EXPECT_EQ(t.stage.plays_of("Life", "pickup_life"), 1);
    t.stage.frames(12);
    EXPECT_FALSE(ref);
    EXPECT_EQ(LifeSystem::lifeNumbers, c.lives_after);
  }
}

TEST_F(CounterPickupsTest, LeaveObjectsLeavesACopyEveryIntervalFromItsFirstFrame) {
  auto desc = std::make_shared<ObjectDesc>();
  desc->name = "Fire";
  desc->rotation = Quat::euler({0.0f, 0.0f, 30.0f});
  SceneObject& dropper = stage.make("Dropper");
  dropper.set_position({4.0f, 1.0f, 0.0f});
  LeaveObjects& leave = dropper.add<LeaveObjects>();
  leave.fire = TemplateRef("Fire", desc);

  std::vector<int> made_in;
  std::size_t copies = 0;
  for (int frame = 1; frame <= 300; ++frame) {
    stage.frames(1);
    std::size_t n = 0;
    for (const auto& o : stage.engine().world().objects()) n += !o->removed() && o->name() == "Fire(Clone)";
    if (n != copies) made_in.push_back(frame);
    copies = n;
  }
  // Frame 1 is the dropper's first frame; 120 frames are 2 s of game time.
  EXPECT_EQ(made_in, (std::vector<int>{1, 121, 241}));
  SceneObject* copy = stage.engine().find("Fire(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(copy->position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(copy->euler().z, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace torvund::testing::pickups
