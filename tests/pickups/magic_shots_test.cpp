// Magic shots: the one push along the shot's own right axis, the 1 s life, removal on leaving
// the view, and terrain that swallows shots.

#include <string>

#include <gtest/gtest.h>

#include "hero/power_script_derecha.hpp"
#include "hero/power_script_izquierda.hpp"
#include "hero/terrain_destroy_power.hpp"
#include "platform/render/renderer.hpp"
#include "tests/pickups/pickups_fixture.hpp"
#include "tests/support/expect_near.hpp"

namespace torvund::testing::pickups {
namespace {

constexpr float kMass = 0.2f;
// A force acts for one 0.02 s step: the shot's speed is force x 0.02 / mass.
float speed_from(float force) { return force * 0.02f / kMass; }

enum class Way { right, left };

// A shot as the hero input leaves one: copied at the spawn marker's position and rotation.
SceneObject& shot(PickupStage& stage, Way way, float force, Vec3 at, Vec3 euler = {}, std::string tag = "Power") {
  SceneObject& o = stage.make(way == Way::right ? "ShotR" : "ShotI");
  o.set_tag(std::move(tag));
  o.set_layer(stage.layer("Player"));
  o.set_position(at);
  o.set_local_euler(euler);
  Body& body = o.add<Body>();
  body.set_gravity_scale(0.0f);
  body.set_mass(kMass);
  body.add_constraints(Body::freeze_rotation);
  o.add<CircleCollider>(0.2f, true);
  o.add<Renderer>().size = {0.5f, 0.5f};
  if (way == Way::right)
    o.add<PowerScriptderecha>().speed = force;
  else
    o.add<PowerScriptizquierda>().speed = force;
  return o;
}

TEST(MagicShots, OnePushAlongTheShotsOwnRightAxis) {
  struct Case {
    const char* what = nullptr;
    Way way{};
    Vec3 euler;
    Vec2 direction;
  };
  const Case cases[] = {
      {"right-going", Way::right, {}, {1, 0}},
      {"left-going", Way::left, {}, {-1, 0}},
      {"right-going turned up", Way::right, {0, 0, 90}, {0, 1}},
      {"left-going turned up", Way::left, {0, 0, 90}, {0, -1}},
      {"right-going mirrored by a turn about y", Way::right, {0, 180, 0}, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PickupStage stage;
    SceneObject& o = shot(stage, c.way, 100.0f, {0, 0, 0}, c.euler);
    Body& body = *o.get<Body>();
    stage.frames(3);
    const Vec2 expected = c.direction * speed_from(100.0f);
    expect_near(body.velocity(), expected, 1e-3f);
    stage.frames(20);
    SCOPED_TRACE("pushed once, not every frame");
    expect_near(body.velocity(), expected, 1e-3f);
  }
}

TEST(MagicShots, LeftGoingShotNegatesItsSpeedOnce) {
  PickupStage stage;
  auto& left = *shot(stage, Way::left, 100.0f, {0, 0, 0}).get<PowerScriptizquierda>();
  stage.frames(5);
  EXPECT_EQ(left.speed, -100.0f);
}

// In view, a shot lives 1 s from its first frame; a shot that leaves every camera's view
// goes in the frame it left.
TEST(MagicShots, GoesAfterOneSecondOrAtOnceOnLeavingTheView) {
  struct Case {
    const char* what;
    float start_x;
    float force;
    int min_frames;  // after its first frame
    int max_frames;
  };
  const Case cases[] = {
      {"slow, stays in view", 0.0f, 5.0f, 60, 60},
      // At 10 units a second from x 6.14, its edge passes the view's (about 9.14) at 0.3 s.
      {"leaves the view at 0.3 s", 6.14f, 100.0f, 17, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PickupStage stage;
    SceneObject& o = shot(stage, Way::right, c.force, {c.start_x, 0, 0});
    const ObjectRef ref(&o);
    const Renderer* renderer = o.get<Renderer>();
    stage.frames(1);  // its first frame
    ASSERT_TRUE(renderer->seen());
    int frames = 0;
    bool was_seen = true;
    while (ref && frames < 120) {
      was_seen = renderer->seen();
      stage.frames(1);
      ++frames;
      if (ref) {
        EXPECT_TRUE(renderer->seen()) << "still there after leaving the view, frame " << frames;
      }
    }
    EXPECT_TRUE(was_seen);
    EXPECT_GE(frames, c.min_frames);
    EXPECT_LE(frames, c.max_frames);
  }
}

TEST(MagicShots, ANewShotOutsideEveryViewStillGoesAfterOneSecond) {
  PickupStage stage;
  const ObjectRef ref(&shot(stage, Way::right, 5.0f, {40, 0, 0}));
  stage.frames(60);
  EXPECT_TRUE(ref) << "never seen, so never left the view";
  stage.frames(1);
  EXPECT_FALSE(ref);
}

TEST(TerrainDestroyPower, SwallowsTheHerosShotsOnly) {
  for (const char* tag : {"Power", "Power2", "Power3", "Power4", "Player", "Untagged", "Enemy"}) {
    SCOPED_TRACE(tag);
    PickupStage stage;
    SceneObject& terrain = stage.make("Rock");
    terrain.set_layer(stage.layer("Ground"));
    terrain.set_position({3, 0, 0});
    terrain.add<BoxCollider>(Vec2{1, 1}, true);
    terrain.add<TerrainDestroyPower>();
    const ObjectRef ref(&shot(stage, Way::right, 100.0f, {0, 0, 0}, {}, tag));
    stage.frames(40);  // it reaches the rock at about 0.25 s
    const std::string t = tag;
    EXPECT_EQ(!ref, t.rfind("Power", 0) == 0);
    EXPECT_TRUE(stage.exists("Rock"));
  }
}

}  // namespace
}  // namespace torvund::testing::pickups
