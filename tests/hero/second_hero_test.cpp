// The second hero, brought in by the drop-in from the heads-up display's own template: its
// contact rows (hazards and enemy triggers only blink it, an enemy's solid touch takes a
// shared life), its fall death, standing on the first hero, the 15-unit leash, and the
// midpoint the camera follows.
#include <string>

#include <gtest/gtest.h>

#include "hero/platformer_2d_user_control_2.hpp"
#include "hero/platformer_character_2d_2.hpp"
#include "level/clamp_camera.hpp"
#include "platform/animation/animator.hpp"
#include "tests/hero/hero_stage.hpp"

namespace torvund::testing::hero {
namespace {

using game_state::press_key;

constexpr const char* kSecond = "Torvund_player2(Clone)";

// The first hero on the floor and the second hero just dropped in, moved to `at`.
class TwoHeroStage : public HeroStage {
 public:
  // Drops the second hero in through a real key press, then moves him. A constructor cannot stop
  // the test, so when none appears it returns early with character2 and input2 still null; every
  // test first asserts that second is set.
  explicit TwoHeroStage(Vec3 at = {5, 0, 0}) {
    land(*this);
    // The stage's first frame ran before this hero was built; the drop-in stands it beside him.
    control().Torvund = hero;
    press_key(engine(), "KeypadEnter");
    frames(1);
    second = engine().find(kSecond);
    if (second == nullptr) return;
    character2 = second->get<PlatformerCharacter2D2>();
    input2 = second->get<Platformer2DUserControl2>();
    second->set_position(at);
    // Sounds from the landing and the drop-in are thrown away, so second_plays counts from here.
    audio().clear();
  }
  int second_plays(const std::string& clip) const {
    int n = 0;
    for (const AudioEvent& e : audio().events())
      if (e.kind == AudioEvent::Kind::play && e.owner == kSecond && e.clip == clip) ++n;
    return n;
  }
  Body& body2() const { return *second->get<Body>(); }

  SceneObject* second = nullptr;
  PlatformerCharacter2D2* character2 = nullptr;
  Platformer2DUserControl2* input2 = nullptr;
};

TEST(SecondHeroDropIn, ComesFromTheHudsTemplateWithItsOwnComponentsAndTheMidpoint) {
  TwoHeroStage s;
  ASSERT_NE(s.second, nullptr);
  EXPECT_NE(s.character2, nullptr);
  EXPECT_NE(s.input2, nullptr);
  EXPECT_EQ(s.second->tag(), "Player");
  EXPECT_NE(s.engine().find("MiddlePointObject(Clone)"), nullptr);
  EXPECT_TRUE(ControlGeneralJuego::P2_activated);
}

TEST(SecondHeroInput, ReadsTheSecondPlayersNamesAndKeypadNotTheArrowKeys) {
  TwoHeroStage s;
  ASSERT_NE(s.second, nullptr);
  s.frames(30);
  const float x0 = s.second->position().x;
  s.key("RightArrow");
  s.frames(20);
  EXPECT_NEAR(s.second->position().x, x0, 0.01f) << "the arrows are the first player's";
  s.key("RightArrow", false);
  s.axis("XboxLeftStickHorizontal2", 1.0f);
  s.frames(20);
  EXPECT_GT(s.second->position().x, x0 + 1.0f);
  s.axis("XboxLeftStickHorizontal2", 0.0f);
  s.frames(5);

  press_key(s.engine(), "Keypad3");
  s.frames(10);
  EXPECT_GT(s.body2().velocity().y, 1.0f) << "keypad 3 jumps";
  s.frames(60);

  // A keypad press lasts one frame; the cast waits for the next physics step.
  const int shots = s.copies("PowerR1");
  press_key(s.engine(), "KeypadPlus");
  s.frames(1);
  // The first frame reads the key; these two make sure a physics step follows, since a frame may
  // pass without one.
  s.frames(2);
  EXPECT_EQ(s.copies("PowerR1"), shots + 1);
}

struct BlinkCase {
  std::string name;
  std::string tag;
  bool trigger;
  int blinks_in_two_seconds;  // one at once, then every half second while it stays
};

class SecondHeroBlinks : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(SecondHeroBlinks, BlinksWithTheDamageSoundButKeepsTheLives) {
  const BlinkCase& c = GetParam();
  TwoHeroStage s;
  ASSERT_NE(s.second, nullptr);
  s.frames(30);  // settled on the floor
  s.audio().clear();
  const Vec3 p = s.second->position();
  // Layer 0 instead of block's default keeps the hazard off the ground layer, and the 0.1 offset
  // makes it overlap him from the start.
  s.block("Hazard", {p.x + 0.1f, p.y, 0}, {0.6f, 0.6f}, c.tag, c.trigger, /*layer=*/0);
  SpriteRenderer* sprite = s.second->get<SpriteRenderer>();
  bool blinked = false;
  // 120 frames are 2 s. The sprite is looked at in each because a blink hides it only for a
  // moment.
  for (int i = 0; i < 120; ++i) {
    s.frames(1);
    blinked = blinked || sprite->color.a == 0.0f;
  }
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  EXPECT_EQ(s.second_plays("hero_damage"), c.blinks_in_two_seconds);
  EXPECT_TRUE(blinked);
}

// A hazard trigger repeats while he stays in it, at 0, 0.5, 1 and 1.5 s, which makes 4; a solid
// hazard and an enemy's trigger blink him once.
INSTANTIATE_TEST_SUITE_P(Table, SecondHeroBlinks,
                         ::testing::Values(BlinkCase{"LetalDamageTrigger", "LetalDamage", true, 4},
                                           BlinkCase{"SoftDamageTrigger", "SoftDamage", true, 4},
                                           BlinkCase{"SoftDamage2Solid", "SoftDamage2", false, 1},
                                           BlinkCase{"LetalDamageSolid", "LetalDamage", false, 1},
                                           BlinkCase{"EnemyTrigger", "Enemy", true, 1}),
                         [](const auto& tp) { return tp.param.name; });

TEST(SecondHeroContacts, AnEnemysSolidTouchTakesOneSharedLife) {
  TwoHeroStage s;
  ASSERT_NE(s.second, nullptr);
  s.frames(30);
  const Vec3 p = s.second->position();
  // The same tag as the EnemyTrigger row but solid, and that alone turns a blink into a lost life.
  s.block("Enemy", {p.x + 0.1f, p.y, 0}, {0.6f, 0.6f}, "Enemy", false, /*layer=*/0);
  // A whole second of contact, so a loss that repeated like the hazard triggers would leave fewer
  // than 2 lives.
  s.frames(60);
  EXPECT_EQ(LifeSystem::lifeNumbers, 2);
  EXPECT_EQ(s.second_plays("hero_damage"), 1);
}

TEST(SecondHeroContacts, PoisonTintsWithoutCostingLives) {
  TwoHeroStage s;
  ASSERT_NE(s.second, nullptr);
  s.frames(30);
  const Vec3 p = s.second->position();
  s.block("Bog", {p.x, p.y - 0.6f, 0}, {2, 0.6f}, "Poison", false, /*layer=*/0);
  // 90 frames are 1.5 s, long enough for a cost repeated every half second to show.
  s.frames(90);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  EXPECT_EQ(s.second_plays("hero_damage"), 0);
}

TEST(SecondHeroFall, FasterThanTwentySevenEndsTheGameForBoth) {
  // He starts 6 up, so the floor cannot stop the fall before the speeds are measured.
  TwoHeroStage s({5, 6, 0});
  ASSERT_NE(s.second, nullptr);
  // One unit short of the limit leaves room for what gravity adds in the frame.
  s.body2().set_velocity({0, -26.0f});
  s.frames(1);
  ASSERT_EQ(LifeSystem::lifeNumbers, 3) << "not yet faster than 27";
  s.body2().set_velocity({0, -27.5f});
  // Two frames, so that the first hero also sees the shared lives at 0, whichever of them updates
  // first.
  s.frames(2);
  EXPECT_EQ(LifeSystem::lifeNumbers, 0);
  EXPECT_TRUE(s.on<LifeSystem>("Heart_Torvund").Dead);
  EXPECT_TRUE(s.character->dead()) << "the first hero dies with it";
}

TEST(SecondHeroTouch, LandingOnTheFirstHerosHeadSetsTouch) {
  const Vec3 head{0, 2.0f, 0};
  TwoHeroStage s(head);
  ASSERT_NE(s.second, nullptr);
  const Animator& anim = *s.second->get<Animator>();
  EXPECT_FALSE(anim.get_bool("Touch"));
  s.frames(40);
  EXPECT_TRUE(anim.get_bool("Touch"));
  // On the floor both would be at about the same height; 0.8 is well above that.
  EXPECT_GT(s.second->position().y, s.hero->position().y + 0.8f) << "it stands on the first hero, not the floor";
  EXPECT_TRUE(s.character2->m_Grounded) << "and can jump off him";
}

// The leash, with both heroes held in place and no camera view to keep them in.
class LeashStage : public TwoHeroStage {
 public:
  LeashStage() {
    engine().remove(&object("Main Camera"));
    frames(1);
    // Freezing both bodies leaves set_position and the leash as what moves them, so the distances
    // below are exact.
    body().set_constraints(Body::freeze_position | Body::freeze_rotation);
    body2().set_constraints(Body::freeze_position | Body::freeze_rotation);
  }
  void place_second(float dx) {
    const Vec3 p = hero->position();
    second->set_position({p.x + dx, p.y, 0});
  }
  bool collider_on() const { return second->get<CircleCollider>()->enabled(); }
};

// The limit is strict: 15 is still allowed, and 3 is the second hero's normal gravity scale.
TEST(SecondHeroLeash, ExactlyFifteenAwayKeepsColliderAndGravityThree) {
  LeashStage s;
  ASSERT_NE(s.second, nullptr);
  s.place_second(15.0f);
  const Vec3 before = s.second->position();
  s.frames(1);
  EXPECT_FLOAT_EQ(s.input2->distPlayers, 15.0f);
  EXPECT_EQ(s.second->position().x, before.x);
  EXPECT_TRUE(s.collider_on());
  EXPECT_FLOAT_EQ(s.body2().gravity_scale, 3.0f);
}

TEST(SecondHeroLeash, FartherIsPlacedOnTheFirstHeroWeightlessThenTakesBackCollider) {
  LeashStage s;
  ASSERT_NE(s.second, nullptr);
  s.place_second(15.5f);
  s.frames(1);
  // distPlayers still holds the distance measured before the move, which is why it exceeds 15
  // although he already lies on the first hero.
  EXPECT_GT(s.input2->distPlayers, 15.0f);
  EXPECT_EQ(s.second->position().x, s.hero->position().x);
  EXPECT_EQ(s.second->position().y, s.hero->position().y);
  // Off for this one frame with gravity 0, so he can share the first hero's place without a
  // contact; the next frame measures 0 and restores both.
  EXPECT_FALSE(s.collider_on());
  EXPECT_FLOAT_EQ(s.body2().gravity_scale, 0.0f);
  s.frames(1);
  EXPECT_FLOAT_EQ(s.input2->distPlayers, 0.0f);
  EXPECT_TRUE(s.collider_on());
  EXPECT_FLOAT_EQ(s.body2().gravity_scale, 3.0f);
}

TEST(SecondHeroCamera, TheMidpointSitsHalfwayAndTheCameraFollowsItWithinItsLimits) {
  LeashStage s;
  ASSERT_NE(s.second, nullptr);
  SceneObject& camera = s.engine().world().create("Main Camera");
  camera.set_position({0, 0, -10});
  ClampCamera& clamp = camera.add<ClampCamera>();
  // The midpoint is ((2 + 6) / 2, (1 + 3) / 2, (0 + 1) / 2) = (4, 2, 0.5). The heroes are about
  // 4.6 apart, so the leash stays out of it.
  s.hero->set_position({2, 1, 0});
  s.second->set_position({6, 3, 1});
  // Two frames let the camera follow even if it updates before the midpoint does.
  s.frames(2);
  const Vec3 mid = s.object("MiddlePointObject(Clone)").position();
  EXPECT_FLOAT_EQ(mid.x, 4.0f);
  EXPECT_FLOAT_EQ(mid.y, 2.0f);
  EXPECT_FLOAT_EQ(mid.z, 0.5f);
  EXPECT_FLOAT_EQ(camera.position().x, 4.0f);
  EXPECT_FLOAT_EQ(camera.position().y, 2.0f);

  // Both limits now exclude the midpoint: x = 4 is cut to 3 and y = 2 is raised to 2.5.
  clamp.maxX = 3.0f;
  clamp.minY = 2.5f;
  s.frames(1);
  EXPECT_FLOAT_EQ(camera.position().x, 3.0f);
  EXPECT_FLOAT_EQ(camera.position().y, 2.5f);
}

}  // namespace
}  // namespace torvund::testing::hero
