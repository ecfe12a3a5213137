// Platforms on the real engine, frame by frame: the shuttle's legs and quarter turns, carrying
// the hero, the sinking platform, the secret floor and the flipper. The platforms are the
// game's own templates.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/plataform_falling.hpp"
#include "level/plataforma_move.hpp"
#include "level/rotating_object.hpp"
#include "level/solo_plataforma.hpp"
#include "level/switch_plaform.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/level/level_fixture.hpp"

namespace torvund::testing::level {
namespace {

struct Leg {
  Vec2 velocity;  // units per second
  int frames;
  float seconds;
  Vec2 distance;
};

// The platform's motion cut into legs of one velocity each, from its displacement per frame.
std::vector<Leg> legs_of(LevelStage& stage, SceneObject& platform, int frames, double frame_seconds) {
  std::vector<Leg> legs;
  const float dt = static_cast<float>(frame_seconds);
  Vec3 before = platform.position();
  for (int i = 0; i < frames; ++i) {
    stage.frames(1, frame_seconds);
    const Vec3 now = platform.position();
    const Vec2 d{now.x - before.x, now.y - before.y};
    before = now;
    const Vec2 v{d.x / dt, d.y / dt};
    if (legs.empty() || std::fabs(v.x - legs.back().velocity.x) > 1e-3f ||
        std::fabs(v.y - legs.back().velocity.y) > 1e-3f) {
      legs.push_back({v, 0, 0.0f, {}});
    }
    Leg& leg = legs.back();
    leg.frames += 1;
    leg.seconds += dt;
    leg.distance = {leg.distance.x + d.x, leg.distance.y + d.y};
  }
  return legs;
}

TEST(PlataformaMoveTest, LegsRunFromBoundToBoundAtOneUnitPerSecondAfterAFirstDrift) {
  struct Case {
    const char* name;
    bool vertical;
    double frame_seconds;
    std::vector<Vec2> velocities;  // of the first three legs
  };
  const Case cases[] = {
      {"horizontal", false, 1.0 / 60.0, {{-0.5f, 0.0f}, {1.0f, 0.0f}, {-1.0f, 0.0f}}},
      {"vertical: drifts left first, then down, then up",
       true,
       1.0 / 60.0,
       {{-0.5f, 0.0f}, {0.0f, -1.0f}, {0.0f, 1.0f}}},
      {"horizontal at half the frame rate", false, 1.0 / 30.0, {{-0.5f, 0.0f}, {1.0f, 0.0f}, {-1.0f, 0.0f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelStage stage;
    auto& shuttle = stage.placed<PlataformaMove>("PlataformaMove", {3.0f, 2.0f, 0.0f});
    shuttle.Vertical = c.vertical;
    const auto legs = legs_of(stage, shuttle.object(), 50 + 102 + 102 + 10, c.frame_seconds);
    ASSERT_EQ(legs.size(), 4u);
    const int frames[] = {50, 102, 102};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(legs[i].frames, frames[i]) << "the counter steps per frame, whatever the frame time";
      EXPECT_NEAR(legs[i].velocity.x, c.velocities[i].x, 1e-3f);
      EXPECT_NEAR(legs[i].velocity.y, c.velocities[i].y, 1e-3f);
      const float length = std::hypot(legs[i].distance.x, legs[i].distance.y);
      const float speed = std::hypot(c.velocities[i].x, c.velocities[i].y);
      EXPECT_NEAR(legs[i].seconds, static_cast<float>(frames[i] * c.frame_seconds), 1e-4f);
      EXPECT_NEAR(length, speed * legs[i].seconds, 1e-3f) << "the motion is per second";
    }
    EXPECT_NEAR(legs[3].velocity.x, c.velocities[1].x, 1e-3f) << "and round again";
    EXPECT_NEAR(legs[3].velocity.y, c.velocities[1].y, 1e-3f);
    EXPECT_GT(shuttle.limitate, shuttle.MaxLeft);
  }
}

// The velocity changes on the frame the counter passes a bound, before that frame's motion.
TEST(PlataformaMoveTest, CounterReversesOnTheFrameItPassesABound) {
  LevelStage stage;
  auto& shuttle = stage.placed<PlataformaMove>("PlataformaMove", {0.0f, 0.0f, 0.0f});
  stage.frames(50);
  EXPECT_FALSE(shuttle.PlatDirection);
  EXPECT_GE(shuttle.limitate, -1.0f);
  stage.frames(1);
  EXPECT_TRUE(shuttle.PlatDirection);
  EXPECT_NEAR(shuttle.limitate, -1.02f, 1e-4f);
  EXPECT_EQ(shuttle.movement.x, 1.0f);
  EXPECT_EQ(shuttle.movement.y, 0.0f);
}

// Turns come every 2 s from the first frame; the sequence looks at Rotate before each wait, so
// clearing it lets one more turn through and setting it again starts nothing.
TEST(PlataformaMoveTest, RotateTurnsThePathAndTheCarriedHero) {
  LevelStage stage;
  auto& shuttle = stage.placed<PlataformaMove>("PlataformaMove", {0.0f, 0.0f, 0.0f});
  shuttle.Rotate = true;
  SceneObject& platform = shuttle.object();
  SceneObject& hero = stage.hero({0.0f, 0.76f});

  std::vector<int> turns;
  float angle = 0.0f;
  Vec3 offset_before_turn{};
  for (int frame = 1; frame <= 600; ++frame) {
    const Vec3 at = platform.position();
    const Vec3 rel = hero.position() - at;
    stage.frames(1);
    if (frame == 180) shuttle.Rotate = false;  // 3 s
    if (frame == 300) shuttle.Rotate = true;   // 5 s
    const float now = platform.euler().z;
    if (std::fabs(now - angle) > 1.0f) {
      turns.push_back(frame);
      angle = now;
      if (turns.size() == 1) offset_before_turn = rel;
    }
    if (frame == 121) {
      // The frame of the first turn: the hero rode the shuttle there and turned with it.
      ASSERT_EQ(hero.parent(), &platform);
      EXPECT_NEAR(hero.euler().z, 90.0f, 1e-3f);
      const Vec3 rel_now = hero.position() - platform.position();
      EXPECT_NEAR(rel_now.x, -offset_before_turn.y, 1e-4f);
      EXPECT_NEAR(rel_now.y, offset_before_turn.x, 1e-4f);
    }
    if (frame == 123) {
      // Its path turned: local +x (the leg then running) is now world up.
      EXPECT_NEAR(platform.position().x, at.x, 1e-5f);
      EXPECT_NEAR(platform.position().y - at.y, 1.0f / 60.0f, 1e-5f);
      // And the hero's body followed its object.
      EXPECT_NEAR(hero.get<Body>()->angle(), 90.0f, 1e-3f);
    }
  }
  EXPECT_EQ(turns, (std::vector<int>{121, 241})) << "2 s apart from the first frame; none once stopped";
  EXPECT_NEAR(platform.euler().z, 180.0f, 1e-3f);
}

TEST(PlataformaMoveTest, RotateSetAfterTheFirstFrameDoesNothing) {
  LevelStage stage;
  auto& shuttle = stage.placed<PlataformaMove>("PlataformaMove", {0.0f, 0.0f, 0.0f});
  stage.frames(1);
  shuttle.Rotate = true;
  stage.frames(300);
  EXPECT_NEAR(shuttle.object().euler().z, 0.0f, 1e-3f);
}

// Every carrier attaches "Torvund_player", keeping its world position, whichever "Player"
// landed on it, and lets it go when that contact ends.
TEST(CarrierTest, PlayerLandingAttachesTheHeroAndLeavingReleasesIt) {
  struct Case {
    const char* carrier;
    bool second_hero_lands;
  };
  const Case cases[] = {
      {"PlataformaMove", false},  {"PlataformaMove", true},  {"PlataformFalling", false},
      {"PlataformFalling", true}, {"soloPlataforma", false}, {"soloPlataforma", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.carrier) + (c.second_hero_lands ? ", the second hero lands" : ", the hero lands"));
    LevelStage stage;
    // The hero first: the sinking platform looks it up when it is created.
    SceneObject& hero = stage.hero(c.second_hero_lands ? Vec2{20.0f, 0.0f} : Vec2{0.0f, 1.0f});
    if (c.second_hero_lands) hero.get<Body>()->set_gravity_scale(0.0f);
    SceneObject& lander = c.second_hero_lands ? stage.hero({0.0f, 1.0f}, "Torvund_player2(Clone)") : hero;
    SceneObject& platform = stage.place(c.carrier, {0.0f, 0.0f, 0.0f});
    if (auto* falling = platform.get<PlataformFalling>()) falling->FallingActivate = false;

    stage.frames(60);
    ASSERT_EQ(hero.parent(), &platform);
    if (c.second_hero_lands) {
      EXPECT_GT(hero.position().x - platform.position().x, 19.0f) << "attached where it stood, far off";
      EXPECT_EQ(lander.parent(), nullptr);
    }
    lander.get<Body>()->set_gravity_scale(0.0f);
    teleport(lander, {-30.0f, 10.0f});
    stage.frames(3);
    EXPECT_EQ(hero.parent(), nullptr);
  }
}

// Riding: the hero keeps its place on the platform to the last digit, its body with it, and
// never loses the contact (which would drop it from the platform).
TEST(CarrierTest, HeroRidesWithoutSlippingOrBouncing) {
  struct Case {
    const char* name;
    const char* carrier;
    bool vertical;
  };
  const Case cases[] = {
      {"shuttle sideways", "PlataformaMove", false},
      {"shuttle down and up", "PlataformaMove", true},
      {"sinking 3 units a second", "PlataformFalling", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelStage stage;
    SceneObject& hero = stage.hero({0.3f, 0.8f});
    SceneObject& platform = stage.place(c.carrier, {0.0f, 0.0f, 0.0f});
    if (auto* shuttle = platform.get<PlataformaMove>()) shuttle->Vertical = c.vertical;
    stage.frames(20);
    ASSERT_EQ(hero.parent(), &platform);
    const Vec3 rest = hero.position() - platform.position();
    const Vec3 start = platform.position();
    float travelled = 0.0f;
    for (int i = 0; i < 300; ++i) {
      stage.frames(1);
      ASSERT_EQ(hero.parent(), &platform) << "frame " << i;
      const Vec3 rel = hero.position() - platform.position();
      ASSERT_NEAR(rel.x, rest.x, 1e-4f) << "frame " << i;
      ASSERT_NEAR(rel.y, rest.y, 1e-4f) << "frame " << i;
      const Vec3 moved = platform.position() - start;
      travelled = std::max(travelled, std::hypot(moved.x, moved.y));
    }
    const Vec2 body = hero.get<Body>()->position();
    EXPECT_NEAR(body.x, hero.position().x, 0.06f) << "at most one frame behind its object";
    EXPECT_NEAR(body.y, hero.position().y, 0.06f);
    EXPECT_GT(travelled, 1.0f) << "the platform did travel";
  }
}

// Walking from one platform onto the next: the new contact begins before the old one ends,
// and the old platform must not take the hero off the new one.
TEST(CarrierTest, SteppingOntoTheNextPlatformKeepsItsHold) {
  LevelStage stage;
  SceneObject& first = stage.place("soloPlataforma", {0.0f, 0.0f, 0.0f});
  SceneObject& next = stage.place("soloPlataforma", {2.0f, 0.0f, 0.0f});
  SceneObject& hero = stage.hero({0.0f, 0.8f});
  stage.frames(20);
  ASSERT_EQ(hero.parent(), &first);
  hero.get<Body>()->set_velocity({2.0f, 0.0f});
  const int frames = stage.frames_until([&] { return hero.position().x > 2.0f; }, 120);
  ASSERT_GT(frames, 0);
  stage.frames(5);
  EXPECT_EQ(hero.parent(), &next);
}

// A platform copied under a standing hero gets the contact in its first frame's physics, before
// its own first frame: it takes the hero all the same.
TEST(CarrierTest, ContactBeforeThePlatformsFirstFrameStillCarries) {
  for (const char* carrier : {"PlataformaMove", "soloPlataforma"}) {
    SCOPED_TRACE(carrier);
    LevelStage stage;
    SceneObject& hero = stage.hero({0.0f, 0.76f});
    hero.get<Body>()->set_gravity_scale(0.0f);
    stage.frames(5);
    SceneObject& platform = stage.place(carrier, {0.0f, 0.0f, 0.0f});
    auto& solo = *platform.get<HeroCarrier>();
    stage.engine().run_frame(0.02);  // one physics step, then the first frame
    EXPECT_EQ(hero.parent(), &platform);
    EXPECT_TRUE(solo.started());
  }
}

TEST(PlataformFallingTest, SoundsOnEveryContactAndSinksUntilSomethingElseRestsOnIt) {
  struct Case {
    const char* name;
    bool active;
    double frame_seconds;
  };
  const Case cases[] = {
      {"sinking platform", true, 1.0 / 60.0},
      {"sinking at half the frame rate: still 0.05 a frame", true, 1.0 / 30.0},
      {"FallingActivate off: carries only", false, 1.0 / 60.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelStage stage;
    SceneObject& hero = stage.hero({0.0f, 0.8f});
    auto& falling = stage.placed<PlataformFalling>("PlataformFalling", {0.0f, 0.0f, 0.0f});
    falling.FallingActivate = c.active;
    SceneObject& ground = stage.make("Ground");
    ground.set_position({0.0f, -3.0f, 0.0f});
    ground.add<BoxCollider>(Vec2{6.0f, 1.0f});
    stage.crate({0.0f, -2.25f});
    SceneObject& platform = falling.object();
    const std::string owner = platform.name();

    stage.frames(10, c.frame_seconds);
    ASSERT_EQ(hero.parent(), &platform);
    EXPECT_EQ(stage.plays(owner, "level_rock_fall"), c.active ? 1 : 0);
    const float y0 = platform.position().y;
    stage.frames(10, c.frame_seconds);
    EXPECT_NEAR(y0 - platform.position().y, c.active ? 0.5f : 0.0f, 1e-4f) << "0.05 a frame under the hero";

    hero.get<Body>()->set_gravity_scale(0.0f);
    teleport(hero, {-30.0f, 10.0f});
    stage.frames(3, c.frame_seconds);
    EXPECT_EQ(hero.parent(), nullptr);
    const float y1 = platform.position().y;
    stage.frames(10, c.frame_seconds);
    EXPECT_NEAR(y1 - platform.position().y, c.active ? 0.5f : 0.0f, 1e-4f) << "the hero left, it sinks on";

    // It sinks onto a crate resting on the ground: another sound, and the crate's continuing
    // contact stops it.
    const int landed =
        stage.frames_until([&] { return stage.plays(owner, "level_rock_fall") == 2; }, 60, c.frame_seconds);
    if (!c.active) {
      EXPECT_EQ(landed, -1);
      EXPECT_EQ(stage.plays(owner, "level_rock_fall"), 0);
      continue;
    }
    ASSERT_GT(landed, 0);
    stage.frames(5, c.frame_seconds);
    EXPECT_FALSE(falling.selector);
    const float y2 = platform.position().y;
    stage.frames(30, c.frame_seconds);
    EXPECT_EQ(platform.position().y, y2);
    EXPECT_NEAR(y2, -1.75f, 0.15f) << "resting on the crate";
    EXPECT_EQ(stage.plays(owner, "level_rock_fall"), 2);
  }
}

// Closed, the secret floor is neither drawn nor solid; open, both from the same frame.
TEST(SwitchPlaformTest, DrawnAndSolidExactlyWhileTheSecretFloorIsOpen) {
  LevelStage stage;
  stage.control();
  auto& floor = stage.placed<SwitchPlaform>("SwitchPlaform", {0.0f, 0.0f, 0.0f});
  SceneObject& o = floor.object();
  auto* sprite = o.get<SpriteRenderer>();
  auto* box = o.get<BoxCollider>();
  SceneObject& early = stage.crate({0.0f, 1.0f}, "Early");
  for (int i = 0; i < 60; ++i) {
    stage.frames(1);
    ASSERT_FALSE(floor.H_object);
    ASSERT_FALSE(sprite->enabled());
    ASSERT_FALSE(box->enabled());
  }
  EXPECT_LT(early.position().y, -1.0f) << "fell through the closed floor";

  ControlGeneralJuego::secretFloor = true;
  stage.frames(1);
  EXPECT_TRUE(floor.H_object);
  EXPECT_TRUE(sprite->enabled());
  EXPECT_TRUE(box->enabled());
  SceneObject& late = stage.crate({0.0f, 1.0f}, "Late");
  stage.frames(60);
  EXPECT_NEAR(late.position().y, 0.5f, 0.05f) << "rests on the open floor";

  ControlGeneralJuego::secretFloor = false;
  stage.frames(1);
  EXPECT_FALSE(sprite->enabled());
  EXPECT_FALSE(box->enabled());
}

TEST(RotatingObjectTest, FlipsHalfATurnInThePlaneFromTheFirstFrame) {
  struct Case {
    float interval;
    std::vector<int> flips;  // frames, in the first 100
  };
  std::vector<int> every_frame;
  for (int f = 1; f <= 100; ++f) every_frame.push_back(f);
  const Case cases[] = {
      {0.5f, {1, 31, 61, 91}},
      {1.0f, {1, 61}},
      {0.0f, every_frame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    LevelStage stage;
    auto& flipper = stage.placed<rotatingObject>("rotatingObject", {0.0f, 3.0f, 0.0f});
    flipper.shotInterval = c.interval;
    SceneObject& o = flipper.object();
    std::vector<int> flips;
    float facing = 1.0f;
    for (int f = 1; f <= 100; ++f) {
      stage.frames(1);
      const Vec3 right = o.right();
      if (right.x * facing < 0.0f) {
        flips.push_back(f);
        facing = right.x;
      }
      ASSERT_NEAR(std::fabs(right.x), 1.0f, 1e-4f);
      ASSERT_NEAR(o.up().y * right.x, 1.0f, 1e-4f) << "turned about the screen normal, not mirrored";
      ASSERT_NEAR(o.rotation().rotate({0.0f, 0.0f, 1.0f}).z, 1.0f, 1e-4f);
    }
    EXPECT_EQ(flips, c.flips);
  }
}

TEST(RotatingObjectTest, HorizontalFollowsVerticalAndChangesNothing) {
  LevelStage stage;
  auto& flipper = stage.placed<rotatingObject>("rotatingObject", {0.0f, 3.0f, 0.0f});
  flipper.shotInterval = 0.0f;
  stage.frames(1);
  EXPECT_FALSE(flipper.Horizontal);
  flipper.Vertical = false;
  const Vec3 right = flipper.object().right();
  stage.frames(1);
  EXPECT_TRUE(flipper.Horizontal);
  EXPECT_NEAR(flipper.object().right().x, -right.x, 1e-4f) << "both half turns, whatever the flags";
}

}  // namespace
}  // namespace torvund::testing::level
