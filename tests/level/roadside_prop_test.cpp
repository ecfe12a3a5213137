// Things standing on the motorcycle road's ground, carried toward the viewer in perspective
// by exactly as much ground as the road's texture moves.

#include "level/roadside_prop.hpp"

#include <gtest/gtest.h>

#include "game_state/life_system.hpp"
#include "level/camino_stage.hpp"
#include "platform/render/floor_renderer.hpp"
#include "tests/support/engine_fixture.hpp"

namespace torvund::testing {
namespace {

// A floor 6 units deep from y = -4 (near) to y = 2 (far), whose far edge is a tenth as wide:
// its depths run from 1 to 10, over 30 repeats of its texture.
struct GroundStage : EngineFixture {
  SceneObject& heart = make("Heart_Torvund");
  LifeSystem& lives = heart.add<LifeSystem>();
  SceneObject& road = make("Road");
  FloorRenderer& floor = road.add<FloorRenderer>();
  CaminoStage& camino = road.add<CaminoStage>();

  GroundStage() {
    road.set_position({1.0f, -1.0f, 0.0f});
    floor.size = {12.0f, 6.0f};
    floor.perspective = 0.1f;
    floor.flip_y = true;
    floor.material().scale = {1.0f, 30.0f};
  }
  RoadsideProp& prop(float lateral) {
    SceneObject& o = make("Tree");
    o.set_local_scale({2.0f, 2.0f, 1.0f});
    auto& p = o.add<RoadsideProp>();
    p.road = &road;
    p.lateral = lateral;
    return p;
  }
};

// The row of depth d lies at -4 + 6 (1 - 1/d) / 0.9.
float row(float d) { return -4.0f + 6.0f * (1.0f - 1.0f / d) / 0.9f; }

TEST(RoadsideProp, StartsSmallAtTheFarEdgeAndComesOnWithTheGround) {
  GroundStage s;
  RoadsideProp& p = s.prop(-8.0f);
  p.place();
  SceneObject& tree = p.object();
  EXPECT_FLOAT_EQ(p.depth, 10.0f);
  EXPECT_NEAR(tree.position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(tree.position().x, 1.0f - 0.8f, 1e-4f);
  EXPECT_NEAR(tree.local_scale().x, 0.2f, 1e-5f);

  s.frames(60);
  // The road moves 0.08 of a repeat a frame; a repeat is 9 / 30 of depth.
  const float d = 10.0f - 0.08f * 60.0f * 9.0f / 30.0f;
  EXPECT_NEAR(p.depth, d, 2e-3f);
  EXPECT_NEAR(tree.position().y, row(d), 1e-3f);
  EXPECT_NEAR(tree.position().x, 1.0f - 8.0f / d, 1e-3f);
  EXPECT_NEAR(tree.local_scale().x, 2.0f / d, 1e-4f);
  EXPECT_NEAR(tree.local_scale().y, 2.0f / d, 1e-4f);
  EXPECT_NEAR(tree.position().z, d, 1e-3f) << "nearer things cover farther ones";
}

TEST(RoadsideProp, HoldsStillWhileTheRoadDoesAndGoesOncePastTheViewer) {
  GroundStage s;
  RoadsideProp& p = s.prop(3.0f);
  const ObjectRef tree(&p.object());
  s.frames(30);
  LifeSystem::lifeNumbers = 0;
  s.frames(2);
  const float held = p.depth;
  s.frames(60);
  EXPECT_EQ(p.depth, held);
  LifeSystem::lifeNumbers = 3;
  for (int f = 0; f < 600 && tree; ++f) s.frames(1);
  EXPECT_FALSE(tree);
}

}  // namespace
}  // namespace torvund::testing
