// The spawn points: their distance rules on the stage's plane, their rhythm and their limits,
// and the breakable jar's rewards.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "game_state/life_system.hpp"
#include "stage_events/cronometer_graveyard.hpp"
#include "stage_events/gen_enemies_away.hpp"
#include "stage_events/gen_enemies_close.hpp"
#include "stage_events/gen_objects.hpp"
#include "stage_events/random_gen_object.hpp"
#include "stage_events/runners_enemy_gen.hpp"
#include "tests/enemies/enemy_fixture.hpp"

namespace torvund::testing::enemies {
namespace {

// Something plain to copy: a score item, counted by its copies' name.
constexpr const char* kCopyOf = "ItemPoints";
// Copies carry the "(Clone)" ending, so counting this exact name counts what was spawned and
// nothing else.
constexpr const char* kCopy = "ItemPoints(Clone)";

// A spawn point at the origin, turned 30° about z, with the hero placed at `hero`.
template <class Gen>
Gen& spawn_point(EnemyStage& stage, Vec3 hero) {
  stage.lives();
  stage.hero({0.0f, 0.0f}).set_position(hero);
  SceneObject& o = stage.make("Spawn point");
  // The turn has nothing to do with distance. It gives the copies a rotation worth checking: the
  // close generator's test expects 30° about z on a copy.
  o.set_local_euler({0.0f, 0.0f, 30.0f});
  return o.add<Gen>();
}

// One hero position and whether it should trigger a spawn. The spawn point stands at the origin,
// so the position is also the offset being measured.
struct DistanceCase {
  const char* name;
  Vec3 hero;
  bool spawns;
};
// GoogleTest appends this to the test's name, so each row's name must be unique within its suite
// and hold only letters, digits and underscores.
std::string case_name(const ::testing::TestParamInfo<DistanceCase>& info) { return info.param.name; }

class AwayDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(AwayDistance, SpawnsWithinTwentyUnitsCountedInXAndYOnly) {
  EnemyStage stage;
  auto& gen = spawn_point<GenEnemiesAway>(stage, GetParam().hero);
  gen.SelTipo = stage.prefab(kCopyOf);
  stage.frames(2);
  EXPECT_EQ(stage.count(kCopy), GetParam().spawns ? 1 : 0);
}

// The limit is inclusive: (12, 16) lies at sqrt(144 + 256) = 20 exactly and spawns. The last row
// is 20 away on the plane but about 44.7 away with depth counted, so a three-dimensional distance
// would fail it.
INSTANTIATE_TEST_SUITE_P(Generators, AwayDistance,
                         ::testing::Values(DistanceCase{"AtTwenty", {12.0f, 16.0f, 0.0f}, true},
                                           DistanceCase{"JustBeyond", {20.01f, 0.0f, 0.0f}, false},
                                           DistanceCase{"DepthIgnored", {0.0f, 20.0f, 40.0f}, true}),
                         case_name);

class CloseDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(CloseDistance, SpawnsWithinFiveUnitsCountedInXAndYOnly) {
  EnemyStage stage;
  auto& gen = spawn_point<GenEnemiesClose>(stage, GetParam().hero);
  gen.SelTipo = stage.prefab(kCopyOf);
  stage.frames(3);
  EXPECT_EQ(stage.count(kCopy), GetParam().spawns ? 1 : 0);
}

// (3, 4) is exactly 5 away. The last row has a plane distance of 5 but a full distance of about
// 10.3, and its negative y also shows that the offset's sign does not matter.
INSTANTIATE_TEST_SUITE_P(Generators, CloseDistance,
                         ::testing::Values(DistanceCase{"AtFive", {3.0f, 4.0f, 0.0f}, true},
                                           DistanceCase{"JustBeyond", {5.01f, 0.0f, 0.0f}, false},
                                           DistanceCase{"DepthIgnored", {0.0f, -5.0f, 9.0f}, true}),
                         case_name);

TEST(GenEnemiesAwayTest, TwoSpawnsTwentySecondsApartThenABatchOfThreeAfterTheHeroWasAway) {
  EnemyStage stage;
  auto& gen = spawn_point<GenEnemiesAway>(stage, {10.0f, 0.0f, 0.0f});
  gen.SelTipo = stage.prefab(kCopyOf);
  SceneObject& hero = *stage.engine().find("Torvund_player");

  stage.frames(1);
  EXPECT_EQ(stage.count(kCopy), 1);
  // With 60 frames to the second, this ends 19 s after the first spawn, one second short of the
  // wait. The two seconds that follow carry it past 20 s.
  stage.frames(60 * 19);
  EXPECT_EQ(stage.count(kCopy), 1) << "the second waits its 20 s";
  stage.frames(60 * 2);
  EXPECT_EQ(stage.count(kCopy), 2);
  stage.frames(60 * 60);
  EXPECT_EQ(stage.count(kCopy), 2) << "the first batch holds two";

  // Leaving the 20-unit range is what arms the next batch: nTimes becomes 3 while the hero is
  // away, and nothing spawns until he returns.
  hero.set_position({25.0f, 0.0f, 0.0f});
  stage.frames(2);
  EXPECT_EQ(gen.nTimes, 3);
  hero.set_position({10.0f, 0.0f, 0.0f});
  // Spawns at about 0, 20 and 40 s after the return all fit in 45 s, so the total goes from 2 to
  // 5. The next 30 s show that the batch is used up.
  stage.frames(60 * 45);
  EXPECT_EQ(stage.count(kCopy), 5) << "three more, 20 s apart";
  stage.frames(60 * 30);
  EXPECT_EQ(stage.count(kCopy), 5);
}

TEST(GenEnemiesAwayTest, ADeadHeroIsNotSpawnedFor) {
  EnemyStage stage;
  auto& gen = spawn_point<GenEnemiesAway>(stage, {1.0f, 0.0f, 0.0f});
  gen.SelTipo = stage.prefab(kCopyOf);
  // This is set before the first frame, because at one unit away a living hero would get a copy at
  // once.
  LifeSystem::lifeNumbers = 0;  // Dead follows the lives
  stage.frames(60 * 30);
  EXPECT_EQ(stage.count(kCopy), 0);
}

TEST(GenEnemiesCloseTest, EveryFiveSecondsWithoutLimitAtItsOwnPlaceAndTurn) {
  EnemyStage stage;
  auto& gen = spawn_point<GenEnemiesClose>(stage, {2.0f, 0.0f, 0.0f});
  gen.SelTipo = stage.prefab(kCopyOf);
  stage.frames(60 * 4);
  EXPECT_EQ(stage.count(kCopy), 1);
  stage.frames(60 * 2);
  EXPECT_EQ(stage.count(kCopy), 2);
  // The run now totals 4 + 2 + 55 = 61 s. Spawns at 0, 5, ... 60 s make 60 / 5 + 1 = 13, and the
  // spare second keeps the last one clear of the boundary.
  stage.frames(60 * 55);
  EXPECT_EQ(stage.count(kCopy), 13) << "one at 0 s and one every 5 s up to 60 s";

  SceneObject* copy = stage.engine().find(kCopy);
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->euler().z, 30.0f, 0.01f);
}

TEST(RunnersEnemyGenTest, AGroupOfThreeAtOnceWheneverTheHeroIsBeyondTwentyUnits) {
  EnemyStage stage;
  auto& gen = spawn_point<RunnersEnemyGen>(stage, {25.0f, 0.0f, 0.0f});
  SceneObject& hero = *stage.engine().find("Torvund_player");
  gen.player = &hero;
  gen.enemyType = stage.prefab(kCopyOf);

  stage.frames(1);
  EXPECT_EQ(stage.count(kCopy), 3) << "the whole group in one frame";
  // The hero is still beyond 20 units here, yet no second group comes. A group is spent until the
  // hero has been near again.
  stage.frames(120);
  EXPECT_EQ(stage.count(kCopy), 3);

  // Coming near puts i back to 0, which readies the next group. Going out to 20.5 then releases
  // it, giving 3 + 3 = 6.
  hero.set_position({20.0f, 0.0f, 0.0f});  // exactly 20 counts as near
  stage.frames(1);
  EXPECT_EQ(gen.i, 0);
  hero.set_position({20.5f, 0.0f, 0.0f});
  stage.frames(1);
  EXPECT_EQ(stage.count(kCopy), 6);
}

TEST(GenObjectsTest, OneOfThreeEveryFiveToSevenSecondsWhileTheHeroLivesUntilTheNightEnds) {
  EnemyStage stage;
  // At 100 units the hero is far outside the ranges of the other generators, so this one must
  // spawn without regard to distance.
  auto& gen = spawn_point<GenObjects>(stage, {100.0f, 0.0f, 0.0f});
  gen.Tipo1 = stage.prefab("ItemPoints");
  gen.Tipo2 = stage.prefab("ItemLife");
  gen.Tipo3 = stage.prefab("ItemContinue");
  // Which of the three kinds comes is random, so only their sum can be checked.
  const auto spawned = [&] {
    return stage.count("ItemPoints(Clone)") + stage.count("ItemLife(Clone)") + stage.count("ItemContinue(Clone)");
  };
  stage.frames(1);
  EXPECT_EQ(spawned(), 1) << "the first on its first frame";
  EXPECT_GE(gen.shotInterval, 5.0f);
  EXPECT_LE(gen.shotInterval, 7.0f);
  stage.frames(60 * 60);
  // Integer division gives the bounds: at 7 s apart at least 1 + 8 = 9, at 5 s apart at most 1 +
  // 12 = 13.
  EXPECT_GE(spawned(), 1 + 60 / 7);
  EXPECT_LE(spawned(), 1 + 60 / 5);

  LifeSystem::lifeNumbers = 0;  // Dead follows the lives
  const int before = spawned();
  // 20 s is well over the longest interval of 7 s, so a generator that ignored the death would
  // have spawned by now. The 8 s after the revival exceed 7 s for the same reason.
  stage.frames(60 * 20);
  EXPECT_EQ(spawned(), before);
  LifeSystem::lifeNumbers = 3;
  stage.frames(60 * 8);
  EXPECT_GT(spawned(), before);

  auto& countdown = stage.make("Contador").add<CronometerGraveyard>();
  countdown.finish = true;
  stage.frames(1);
  EXPECT_EQ(stage.count("Spawn point"), 0);
}

// A jar of the game's content, hit `hits` times by magic shots of `tag`.
struct Jar {
  EnemyStage stage;
  RandomGenObject* jar = nullptr;
  // The seed is set before the jar is spawned so that it governs the jar's roll. After the one
  // frame run here, `selected` holds that roll and tests may read or replace it.
  explicit Jar(std::uint64_t seed = 1) {
    stage.engine().random().reseed(seed);
    jar = stage.spawn("Jar", {0.0f, 0.0f}).get<RandomGenObject>();
    stage.frames(1);
  }
  void hit(const std::string& tag) {
    stage.touch(tag, {0.0f, 0.0f}, true, {0.3f, 0.3f}, true);
    stage.frames(2);
  }
  int rewards() {
    return stage.count("JarCoin(Clone)") + stage.count("JarGift2(Clone)") + stage.count("JarGift3(Clone)");
  }
};

TEST(RandomGenObjectTest, BreaksOnTheHitThatTakesItsLastResistence) {
  // Each pair is the starting resistence and the hits needed. 0 and 1 both break on the first hit,
  // and 3 survives two hits and breaks on the third.
  for (const auto& [resistence, hits] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{3, 3}}) {
    SCOPED_TRACE(resistence);
    Jar j;
    j.jar->resistence = resistence;
    for (int h = 1; h < hits; ++h) j.hit("Power");
    EXPECT_EQ(j.stage.count("Jar(Clone)"), 1);
    j.hit("Power");
    EXPECT_EQ(j.stage.count("Jar(Clone)"), 0);
    EXPECT_EQ(j.stage.count("JarBroken(Clone)"), 1);
  }
}

TEST(RandomGenObjectTest, TheBlockDoesNotTouchIt) {
  Jar j;
  // With 1 left, a single counted hit would break the jar, so surviving Power4 proves that tag is
  // ignored; Power3 then breaks the same jar.
  j.jar->resistence = 1;
  j.hit("Power4");
  EXPECT_EQ(j.stage.count("Jar(Clone)"), 1);
  j.hit("Power3");
  EXPECT_EQ(j.stage.count("Jar(Clone)"), 0);
}

TEST(RandomGenObjectTest, OverSeedsEveryRewardSetComesUpAndPaysWhatItsRollSays) {
  // Counts how often each roll came up. The seeds are fixed, so the outcome repeats from run to
  // run.
  std::map<int, int> seen;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Jar j(seed);
    const int roll = j.jar->selected;
    ASSERT_GE(roll, 0);
    ASSERT_LE(roll, 3);
    ++seen[roll];
    j.jar->resistence = 1;
    j.hit("Power");
    EXPECT_EQ(j.rewards(), roll) << "seed " << seed;
    EXPECT_EQ(j.stage.count("JarBroken(Clone)"), 1);
  }
  EXPECT_EQ(seen.size(), 4u) << "0, 1, 2 and 3 all rolled";
}

TEST(RandomGenObjectTest, WithoutItsCoinItDropsNothingWhateverItRolled) {
  Jar j;
  j.jar->selected = 3;
  // Clearing the coin alone also holds back the two gifts that a roll of 3 would add. The broken
  // jar still appears.
  j.jar->CoinJar = {};
  j.jar->resistence = 1;
  j.hit("Power");
  EXPECT_EQ(j.rewards(), 0);
  EXPECT_EQ(j.stage.count("JarBroken(Clone)"), 1);
}

}  // namespace
}  // namespace torvund::testing::enemies
