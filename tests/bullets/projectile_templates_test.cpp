// The game's projectile templates as the citadel copies them: each reaches a hero on its path
// and costs one life, and each left alone is gone within its lifetime, so none piles up.
#include <string>

#include <gtest/gtest.h>

#include "bullets/bullet_floor.hpp"
#include "game_state/life_system.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {
namespace {

struct ProjectileCase {
  const char* name;
  Vec2 hero;       // where a hero on its path stands, from where it is copied
  float lifetime;  // seconds it lasts untouched, in open air
};

const ProjectileCase kProjectiles[] = {
    {"CitadelBolt", {-2.5f, -0.1f}, 4.0f},    {"CitadelBoltRight", {2.5f, -0.1f}, 4.0f},
    {"CitadelSpinner", {-1.5f, -1.5f}, 3.0f}, {"CitadelRiser", {0, 2.5f}, 3.0f},
    {"CitadelSeeker", {3, 1}, 9.0f},          {"CitadelMortar", {0, -2.5f}, 6.0f},
    {"CitadelShockWave", {0.3f, 0.4f}, 0.5f},
};

class ProjectileTemplate : public ::testing::TestWithParam<ProjectileCase> {
 protected:
  ProjectileTemplate() { stage.make("Heart_Torvund").add<LifeSystem>(); }
  void hero(Vec2 at) {
    SceneObject& h = stage.make("Torvund_player");
    h.set_tag("Player");
    h.set_layer(stage.layer("Player"));
    h.set_position(Vec3(at, 0.0f));
    // Dynamic, as the hero is: a kinematic shock wave touches nothing static.
    Body& b = h.add<Body>();
    b.set_gravity_scale(0.0f);
    b.set_constraints(Body::freeze_all);
    b.set_can_sleep(false);
    h.add<BoxCollider>(Vec2{0.6f, 1.0f});
  }
  int copies() const { return stage.count(GetParam().name + std::string("(Clone)")); }

  Stage stage{TORVUND_CONTENT_DIR};
};

TEST_P(ProjectileTemplate, AHeroOnItsPathLosesOneLifeAndTheProjectileIsGone) {
  const ProjectileCase c = GetParam();
  hero(c.hero);
  stage.place(c.name, {0, 0, 0});
  ASSERT_GT(stage.frames_until([&] { return copies() == 0; }, 240), 0);
  EXPECT_EQ(LifeSystem::lifeNumbers, 2);
}

TEST_P(ProjectileTemplate, LeftAloneItIsGoneWithinItsLifetime) {
  const ProjectileCase c = GetParam();
  hero({400, 400});
  stage.place(c.name, {0, 0, 0});
  const int frames = static_cast<int>(c.lifetime * 60.0f);
  stage.frames(frames - 6);
  EXPECT_EQ(copies(), 1) << "still there shortly before";
  stage.frames(12);
  EXPECT_EQ(copies(), 0);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
}

INSTANTIATE_TEST_SUITE_P(Citadel, ProjectileTemplate, ::testing::ValuesIn(kProjectiles),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MortarTemplate, LandingLeavesItsShockWaveOnTheGround) {
  Stage s{TORVUND_CONTENT_DIR};
  SceneObject& floor = s.make("Floor");
  floor.set_tag("Suelo");
  floor.set_layer(s.layer("Ground"));
  floor.set_position({0, -0.5f, 0});
  floor.add<Body>().set_type(BodyType::static_body);
  floor.add<BoxCollider>(Vec2{20, 1});
  s.place("CitadelMortar", {0, 3, 0});
  ASSERT_GT(s.frames_until([&] { return s.count("CitadelShockWave(Clone)") == 1; }, 180), 0);
  EXPECT_EQ(s.count("CitadelMortar(Clone)"), 0);
  s.frames(2);
  EXPECT_EQ(s.plays("CitadelShockWave(Clone)", "shock_wave"), 1);
}

}  // namespace
}  // namespace torvund::testing
