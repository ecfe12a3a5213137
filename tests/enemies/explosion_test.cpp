// Explosive projectiles and the fixed lifetimes of effects.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "enemies/destroy_object.hpp"
#include "enemies/explotion_time.hpp"
#include "tests/enemies/enemy_fixture.hpp"
#include "tests/support/expect_near.hpp"

namespace torvund::testing::enemies {
namespace {

// Sounds are looked up by object name, so this still works for a bomb that has been removed.
constexpr const char* kBomb = "EnemyBomb(Clone)";

TEST(ExplosionImpactTest, GroundEnemiesSoftHazardsAndTheHeroSetItOffNothingElseDoes) {
  struct Case {
    const char* tag;
    bool explodes;
  };
  for (const Case c :
       {Case{"Suelo", true}, Case{"Enemy", true}, Case{"SoftDamage2", true}, Case{"Player", true},
        Case{"Obstaculo", false}, Case{"SoftDamage", false}, Case{"Power", false}, Case{"Untagged", false}}) {
    SCOPED_TRACE(c.tag);
    EnemyStage stage;
    // The top of the block is at y 0.25, and the bomb comes to rest on it with its centre near
    // 0.45.
    stage.block("Below", c.tag, {0.0f, 0.0f}, {2.0f, 0.5f});
    // Dropped from a hair above, so it lands without bouncing.
    SceneObject& bomb = stage.spawn("EnemyBomb", {0.0f, 0.46f});
    const ObjectRef ref = &bomb;
    // Ten frames are less than the 0.2 s, or 12 frames, that the bomb stays after its blast, so
    // the counts are taken before it goes.
    stage.frames(10);
    EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), c.explodes ? 1 : 0);
    EXPECT_EQ(stage.count("EnemySmoke(Clone)"), c.explodes ? 1 : 0);
    EXPECT_EQ(stage.plays(kBomb, "enemy_hit"), c.explodes ? 1 : 0);
    if (c.explodes) {
      expect_near(stage.engine().find("EnemyExplosion(Clone)")->position().xy(), {0.0f, 0.45f}, 0.02f);
    }
    stage.frames(20);
    EXPECT_EQ(!ref, c.explodes) << "removed 0.2 s after the blast";
  }
}

TEST(ExplosionImpactTest, EachQualifyingContactBeforeItGoesExplodesAgain) {
  EnemyStage stage;
  // This block ends at x 0, where the next one begins, so a bomb dropped at x 0 lands on both at
  // once.
  stage.block("Ground", "Suelo", {-0.5f, 0.0f}, {1.0f, 0.5f});
  stage.block("Crawler", "Enemy", {0.5f, 0.0f}, {1.0f, 0.5f});
  SceneObject& bomb = stage.spawn("EnemyBomb", {0.0f, 0.46f});
  const ObjectRef ref = &bomb;
  ASSERT_NE(stage.frames_until([&] { return stage.count("EnemyExplosion(Clone)") > 0; }, 30), -1);
  const float blast = stage.now();
  EXPECT_EQ(stage.count("EnemyExplosion(Clone)"), 2) << "both contacts began in one step";
  EXPECT_EQ(stage.count("EnemySmoke(Clone)"), 2);
  EXPECT_EQ(stage.plays(kBomb, "enemy_hit"), 2);
  ASSERT_NE(stage.frames_until([&] { return !ref; }, 30), -1);
  // The allowance is one and a half frames, because the removal can only be seen at a whole frame.
  EXPECT_NEAR(stage.now() - blast, 0.2f, 1.5f / 60.0f);
}

TEST(EffectLifetime, RemovedItsLifetimeAfterItsFirstFrameThoughAskedEveryFrame) {
  struct Case {
    const char* what;
    float lifetime;  // < 0: ExplotionTime
  };
  for (const Case c : {Case{"ExplotionTime", -1.0f}, Case{"DestroyObject 2.5", 2.5f}, Case{"DestroyObject 1", 1.0f},
                       Case{"DestroyObject 0.1", 0.1f}}) {
    SCOPED_TRACE(c.what);
    EnemyStage stage;
    SceneObject& o = stage.make("Effect");
    if (c.lifetime < 0.0f) {
      o.add<ExplotionTime>();
    } else {
      // Set before the first frame, from which the lifetime is counted.
      o.add<DestroyObject>().timeXplotion = c.lifetime;
    }
    const ObjectRef ref = &o;
    // At 60 frames a second, 2.5 s is 150 frames and 0.1 s is 6. Rounding matters because 0.1f is
    // not exact and cutting off the fraction could lose a frame.
    const int expected = static_cast<int>(std::lround((c.lifetime < 0.0f ? 1.0f : c.lifetime) * 60.0f));
    stage.frames(1);  // its first frame
    int frames = 0;
    // The limit ends the loop if the effect is never removed, and it is far above the longest
    // expected count of 150.
    while (ref && frames < 1000) {
      stage.frames(1);
      ++frames;
    }
    EXPECT_EQ(frames, expected);
  }
}

}  // namespace
}  // namespace torvund::testing::enemies
