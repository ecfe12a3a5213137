// The hero's input and movement: arrows over the stick, jumps, crouching, casting from the
// spell bar, the fall death, the remains and the view clamp.
#include <gtest/gtest.h>

#include "pickups/magic_objects_system.hpp"
#include "tests/hero/hero_stage.hpp"

namespace torvund::testing::hero {
namespace {

struct Steer {
  const char* what;
  float stick_x, stick_y;
  std::vector<const char*> keys;
  float move, v;
};

class HeroSteering : public ::testing::TestWithParam<Steer> {};

TEST_P(HeroSteering, ArrowsOverrideTheStickInTheirOrder) {
  const Steer c = GetParam();
  HeroStage s;
  land(s);
  s.axis("XboxLeftStickHorizontal", c.stick_x);
  s.axis("XboxLeftStickVertical", c.stick_y);
  for (const char* k : c.keys) s.key(k);
  s.frames(2);
  EXPECT_FLOAT_EQ(s.input->horizontal(), c.move) << c.what;
  EXPECT_FLOAT_EQ(s.input->vertical(), c.v) << c.what;
  EXPECT_NEAR(s.body().velocity().x, 5.0f * c.move, 1e-4f) << c.what;
  EXPECT_EQ(s.character->Hair_states2 == 3, c.v < 0.0f) << c.what << ": crouch on the ground";
}

INSTANTIATE_TEST_SUITE_P(Table, HeroSteering,
                         ::testing::Values(Steer{"stick as given, no dead zone", 0.3f, 0.05f, {}, 0.3f, 0.05f},
                                           Steer{"right arrow", -0.5f, 0, {"RightArrow"}, 1, 0},
                                           Steer{"both arrows: left wins", 0.7f, 0, {"RightArrow", "LeftArrow"}, -1, 0},
                                           Steer{"up and down: down wins", 0, 0.4f, {"UpArrow", "DownArrow"}, 0, -1},
                                           Steer{"stick down crouches", 0, -0.2f, {}, 0, -0.2f}));

TEST(HeroMovement, FacingFollowsTheSignOfMoveAndMirrorsTheChildren) {
  HeroStage s;
  land(s);
  const float spawn_x = s.hero->find_child("BulletSpawn")->position().x - s.hero->position().x;
  s.axis("XboxLeftStickHorizontal", -0.3f);
  s.frames(2);
  EXPECT_FALSE(s.character->m_FacingRight);
  EXPECT_LT(s.hero->local_scale().x, 0.0f);
  EXPECT_NEAR(s.hero->find_child("BulletSpawn")->position().x - s.hero->position().x, -spawn_x, 1e-4f);
  s.axis("XboxLeftStickHorizontal", 0.0f);
  s.frames(2);
  EXPECT_FALSE(s.character->m_FacingRight) << "a move of exactly 0 keeps the facing";
  EXPECT_FLOAT_EQ(s.body().velocity().x, 0.0f) << "no deceleration: the hero stops at once";
}

TEST(HeroMovement, FullAirControlAndNoCrouchInTheAir) {
  HeroStage s;
  land(s);
  s.hold("XboxA");
  s.frames(1);
  s.hold("XboxA", false);
  s.frames(6);
  ASSERT_FALSE(s.character->m_Grounded);
  s.axis("XboxLeftStickHorizontal", 0.3f);
  s.axis("XboxLeftStickVertical", -1.0f);
  s.frames(2);
  EXPECT_NEAR(s.body().velocity().x, 1.5f, 1e-4f);
  EXPECT_EQ(s.character->Hair_states2, 0) << "no crouch in the air";
  for (int i = 0; i < 120 && !s.character->m_Grounded; ++i) s.frames(1);
  s.frames(1);
  EXPECT_EQ(s.character->Hair_states2, 3) << "landing with the stick down crouches at once";
}

TEST(HeroJump, JumpsOnlyFromTheGroundAndPlaysTheSoundOnThePress) {
  HeroStage s;
  land(s);
  s.audio().clear();
  const float y0 = s.hero->position().y;
  s.hold("XboxA");
  s.frames(1);
  s.hold("XboxA", false);
  EXPECT_EQ(s.plays("jump"), 1) << "the sound comes with the press";
  EXPECT_TRUE(s.input->m_Jump) << "the jump itself waits for the next physics step";
  for (int i = 0; i < 2 && s.input->m_Jump; ++i) s.frames(1);
  EXPECT_GT(s.body().velocity().y, 8.0f) << "400 for one 0.02 s step on 0.8 kg";
  EXPECT_FALSE(s.character->m_Grounded);
  EXPECT_FALSE(s.character->ground_parameter());

  // A press in the air plays nothing, does not jump and is not kept for landing.
  s.frames(10);
  const float vy = s.body().velocity().y;
  s.hold("XboxA");
  s.frames(1);
  s.hold("XboxA", false);
  s.frames(2);
  EXPECT_EQ(s.plays("jump"), 1);
  EXPECT_LT(s.body().velocity().y, vy);
  EXPECT_FALSE(s.input->m_Jump) << "cleared by the next step, not kept for landing";

  float top = y0;
  for (int i = 0; i < 120; ++i) {
    s.frames(1);
    top = std::max(top, s.hero->position().y);
  }
  EXPECT_TRUE(s.character->m_Grounded);
  EXPECT_GT(top - y0, 1.5f);
  EXPECT_LT(top - y0, 3.0f);
  EXPECT_NEAR(s.hero->position().y, y0, 0.02f) << "no jump on landing";
}

TEST(HeroJump, ALatchedJumpWaitsThroughDeathAndHappensOnRevival) {
  HeroStage s;
  land(s);
  LifeSystem::lifeNumbers = 0;
  s.frames(2);
  ASSERT_TRUE(s.character->dead());
  s.hold("XboxA");
  s.frames(1);
  s.hold("XboxA", false);
  s.frames(20);
  EXPECT_TRUE(s.input->m_Jump) << "no step consumed it while dead";
  EXPECT_TRUE(s.character->m_Grounded);
  LifeSystem::lifeNumbers = 3;
  s.frames(2);
  EXPECT_FALSE(s.input->m_Jump);
  EXPECT_GT(s.body().velocity().y, 5.0f);
}

// Holding the shot input from a full bar: a shot every 0.5 s; five of 0.2 leave a sliver in
// single precision, the sixth empties the bar; then nothing until the bar is full again.
TEST(HeroCasting, ShotsFromAFullBarThroughTheRefill) {
  HeroStage s;
  land(s);
  s.hold("XboxX");
  std::vector<float> cast_times;
  int last = 0;
  for (int i = 0; i < 60 * 4; ++i) {
    s.frames(1);
    if (s.copies("ShotR") != last) {
      last = s.copies("ShotR");
      cast_times.push_back(s.now());
    }
  }
  ASSERT_GE(cast_times.size(), 6u);
  EXPECT_EQ(cast_times.size(), 6u) << "no cast while the bar refills";
  for (std::size_t i = 1; i < cast_times.size(); ++i) EXPECT_NEAR(cast_times[i] - cast_times[i - 1], 0.5f, 0.021f);
  EXPECT_EQ(s.input->Hair_states, 1);
  EXPECT_TRUE(s.input->spell);

  float bar = 1.0f;
  for (int i = 0; i < 5; ++i) bar -= 0.2f;
  EXPECT_GT(bar, 0.0f) << "the float remainder the sixth shot takes";

  // The refill takes 0.01 a frame from empty; a full bar allows the next cast at once.
  for (int i = 0; i < 120 && s.copies("ShotR") == 6; ++i) s.frames(1);
  EXPECT_EQ(s.copies("ShotR"), 7);
  EXPECT_FALSE(s.control().cargaSpell);
  s.hold("XboxX", false);
  s.frames(1);
  EXPECT_EQ(s.input->Hair_states, 0);
  EXPECT_FALSE(s.input->spell);
}

// The block is tried first in every step, so with both inputs held the shared cool-down
// always goes to the block: one at once, the next 0.5 s later empties the bar.
TEST(HeroCasting, BlockAndShotShareTheCooldownAndFaceTheHero) {
  HeroStage s;
  land(s);
  s.hold("XboxX");
  s.hold("XboxY");
  s.frames(1);
  EXPECT_EQ(s.copies("Block"), 1);
  EXPECT_EQ(s.copies("ShotR"), 0) << "never both in one step";
  EXPECT_NEAR(s.spell_bar().fill, 0.4f, 1e-6f);
  s.frames(28);
  EXPECT_EQ(s.copies("Block"), 1) << "the shared cool-down";
  s.frames(4);
  EXPECT_EQ(s.copies("Block"), 2) << "a block on a bar at 0.4 empties it";
  EXPECT_EQ(s.copies("ShotR"), 0);
  EXPECT_TRUE(s.control().cargaSpell);
  EXPECT_EQ(s.input->Hair_states, 1);

  // With only the shot held, a shot goes as soon as the bar is full again.
  s.hold("XboxY", false);
  for (int i = 0; i < 150 && s.copies("ShotR") == 0; ++i) s.frames(1);
  EXPECT_EQ(s.copies("ShotR"), 1);
  EXPECT_NEAR(s.spell_bar().fill, 0.8f, 1e-6f);

  // Facing left casts the left-going shot at the mirrored spawn marker.
  s.axis("XboxLeftStickHorizontal", -1.0f);
  for (int i = 0; i < 200 && s.copies("ShotI") == 0; ++i) s.frames(1);
  ASSERT_EQ(s.copies("ShotI"), 1);
  SceneObject* shot = nullptr;
  for (const auto& o : s.engine().world().objects())
    if (o->name() == "ShotI(Clone)") shot = o.get();
  EXPECT_LT(shot->position().x, s.hero->position().x);
}

// The magic level chooses the shot pair every frame; a level that selects none (4, with all
// three objects) keeps the pair last chosen.
TEST(HeroCasting, TheMagicLevelChoosesTheShotsAndOtherValuesKeepTheLastPair) {
  HeroStage s;
  land(s);
  SceneObject& holder = s.engine().world().create("MagicObjectSystem");
  auto& magic = holder.add<MagicObjectsSystem>();
  s.input->MOSys = &magic;
  s.input->bulletPrefabR2 = template_of("ShotR2");
  s.input->bulletPrefabR3 = template_of("ShotR3");
  s.input->bulletPrefabR4 = template_of("ShotR4");
  const std::vector<std::pair<int, std::string>> steps = {{0, "ShotR"},  {1, "ShotR2"}, {3, "ShotR4"},
                                                          {4, "ShotR4"}, {2, "ShotR3"}, {-1, "ShotR3"}};
  for (const auto& [level, shot] : steps) {
    magic.o_Powers = level;
    s.frames(1);
    // every_frame of the holder may derive o_Powers from the objects owned; hold it.
    magic.o_Powers = level;
    EXPECT_EQ(s.input->bulletPrefabR.name(), shot) << "o_Powers " << level;
  }
}

struct FallCase {
  float speed;
  bool dies;
};
class HeroFall : public ::testing::TestWithParam<FallCase> {};

TEST_P(HeroFall, FasterThan27DownwardsKillsAtOnceWithoutRemains) {
  HeroStage s;
  s.body().set_gravity_scale(0.0f);
  s.hero->set_position({0, 20, 0});
  s.frames(1);
  s.body().set_velocity({0, GetParam().speed});
  s.frames(1);
  EXPECT_EQ(LifeSystem::lifeNumbers == 0, GetParam().dies);
  EXPECT_EQ(s.character->veces == 0.0f, GetParam().dies);
  if (GetParam().dies) {
    const Vec3 at = s.hero->position();
    s.frames(10);
    EXPECT_TRUE(s.character->dead());
    EXPECT_NEAR(s.hero->position().y, at.y, 1e-4f) << "frozen in place";
    EXPECT_EQ(s.copies("BonesMe"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Edge, HeroFall, ::testing::Values(FallCase{-27.0f, false}, FallCase{-27.01f, true}));

TEST(HeroDeath, RemainsArePlacedOnceAndDeathShows) {
  HeroStage s;
  land(s);
  LifeSystem::lifeNumbers = 0;
  s.frames(30);
  EXPECT_EQ(s.copies("BonesMe"), 1);
  EXPECT_EQ(s.character->Hair_states2, 2);
  s.axis("XboxLeftStickHorizontal", 1.0f);
  s.frames(5);
  EXPECT_FLOAT_EQ(s.body().velocity().x, 0.0f) << "no Move while dead";
}

TEST(HeroView, ClampKeepsThePivotInsideTheViewWithSignedMargins) {
  HeroStage s;
  Camera& cam = s.on<Camera>("Main Camera");
  cam.pixel_width = 1280;
  cam.pixel_height = 720;
  s.hero->set_local_scale({2, 2, 1});
  s.body().set_gravity_scale(0.0f);
  s.hero->set_position({100, 0, 0});
  s.frames(1);
  EXPECT_NEAR(cam.world_to_viewport(s.hero->position()).x, 1.0f - 0.00078125f, 1e-5f);
  s.hero->set_position({-100, 100, 0});
  s.frames(1);
  const Vec3 vp = cam.world_to_viewport(s.hero->position());
  EXPECT_NEAR(vp.x, 0.00078125f, 1e-5f);
  EXPECT_NEAR(vp.y, 1.0f - 2.0f / 720.0f * 0.5f, 1e-5f);
}

}  // namespace
}  // namespace torvund::testing::hero
