// The game's own magic and pickup templates, placed in a stage and used by the hero as the
// game uses them.

#include <string>

#include <gtest/gtest.h>

#include "hero/magic_blocks.hpp"
#include "hero/power_script_derecha.hpp"
#include "hero/power_script_izquierda.hpp"
#include "pickups/cristal.hpp"
#include "pickups/magic_objects.hpp"
#include "platform/animation/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "tests/pickups/pickups_fixture.hpp"

namespace torvund::testing::pickups {
namespace {

// Checks eight templates, levels 1 to 4 in both directions, each in a new stage so that no shot or
// static value carries over.
TEST(PickupContent, ShotTemplatesCarryTheirLevelsTagAndFlyTheirWay) {
  const char* tags[] = {"Power", "Power2", "Power3", "Power4"};
  for (int level = 1; level <= 4; ++level) {
    for (const bool right : {true, false}) {
      const std::string name = std::string(right ? "PowerR" : "PowerI") + std::to_string(level);
      SCOPED_TRACE(name);
      PickupStage stage;
      SceneObject& shot = stage.place(name, {0.0f, 0.0f, 0.0f});
      // The table starts at 0 and levels at 1: level 1 reads tags[0], "Power", the one tag without
      // a digit.
      EXPECT_EQ(shot.tag(), tags[level - 1]);
      EXPECT_EQ(shot.layer(), stage.layer("Player")) << "shots never touch the heroes";
      EXPECT_EQ(shot.get<PowerScriptderecha>() != nullptr, right);
      EXPECT_EQ(shot.get<PowerScriptizquierda>() != nullptr, !right);
      ASSERT_NE(shot.get<Collider>(), nullptr);
      EXPECT_TRUE(shot.get<Collider>()->is_trigger());
      // The reference turns false once the shot is removed, so it is tested before the shot is
      // used again below.
      const ObjectRef ref(&shot);
      stage.frames(20);
      ASSERT_TRUE(ref);
      const float vx = shot.get<Body>()->velocity().x;
      // Flipping the sign lets one bound serve both directions: a left-going shot at -10 is
      // compared as 10.
      EXPECT_GT(right ? vx : -vx, 5.0f);
      EXPECT_NEAR(shot.get<Body>()->velocity().y, 0.0f, 1e-4f) << "no gravity on a shot";
      EXPECT_TRUE(shot.get<SpriteRenderer>()->seen());
      // 20 + 45 frames is about 1.08 s, just past the one-second life; leaving the view may end
      // the shot sooner.
      stage.frames(45);
      EXPECT_FALSE(ref) << "gone within a second";
    }
  }
}

TEST(PickupContent, SwallowRockTakesAShot) {
  PickupStage stage;
  stage.place("SwallowRock", {3.0f, 0.0f, 0.0f});
  const ObjectRef shot(&stage.place("PowerR3", {0.0f, 0.0f, 0.0f}));
  // Half a second is shorter than a shot's one-second life, so age cannot be what removes it here.
  stage.frames(30);
  EXPECT_FALSE(shot);
  // A placed copy is found under its template's name with "(Clone)" added.
  EXPECT_TRUE(stage.exists("SwallowRock(Clone)"));
}

TEST(PickupContent, HerosBlockCrumblesThroughItsAnimationAndTheWorldBlockStays) {
  PickupStage stage;
  const ObjectRef cast(&stage.place("MagicBlock", {0.0f, 0.0f, 0.0f}));
  const ObjectRef world(&stage.place("MagicBlockMundo", {3.0f, 0.0f, 0.0f}));
  const ObjectRef poison(&stage.place("MagicBlockPoison", {-3.0f, 0.0f, 0.0f}));
  EXPECT_EQ(poison->tag(), "Poison");
  // The checks bracket the change instead of naming its exact frame: still "Idle" at frame 140
  // (2.33 s), "Activado" by 160 (2.67 s), removed by 190 (3.17 s).
  stage.frames(140);
  ASSERT_TRUE(cast);
  EXPECT_TRUE(cast->get<Animator>()->in_state("Idle"));
  stage.frames(20);
  ASSERT_TRUE(cast);
  EXPECT_TRUE(cast->get<Animator>()->in_state("Activado"));
  stage.frames(30);
  EXPECT_FALSE(cast);
  // Ten more seconds, far beyond the cast block's whole life, show that the other two have no such
  // timer.
  stage.frames(600);
  EXPECT_TRUE(world);
  EXPECT_TRUE(poison);
}

// Every pickup template taken by the hero moves its counter, and the heads-up display of the
// magic objects and crystals follows.
TEST(PickupContent, HeroCollectsEveryKindOfPickup) {
  PickupStage stage(PickupStage::Hud::content);
  // Set after the stage is built, because its constructor resets all static state.
  LifeSystem::lifeNumbers = 1;
  struct Take {
    const char* name;
    const char* what;
  };
  const Take takes[] = {
      {"Soul", "soul"},       {"ItemContinue", "continue"}, {"ItemLife", "life"}, {"ItemPointsFloating", "score item"},
      {"MagicLibro", "book"}, {"Cristal2", "crystal 2"},
  };
  float x = 0.0f;
  for (const Take& t : takes) {
    // The second loop visits the same x values in the same order, so both loops must step by 3.
    stage.place(t.name, {x, 0.0f, 0.0f});
    x += 3.0f;
  }
  // The hero is still at kAway in this frame, so nothing can be collected before the icon is
  // checked.
  stage.frames(1);
  SceneObject* book_icon = stage.engine().find("IconLibro");
  ASSERT_NE(book_icon, nullptr);
  EXPECT_FALSE(book_icon->get<Image>()->enabled());

  x = 0.0f;
  int score = 0;
  for (const Take& t : takes) {
    SCOPED_TRACE(t.what);
    stage.hero_to({x, 0.0f, 0.0f});
    // Physics steps are 0.02 s and a frame is 1/60 s, so a single frame may hold no step; three
    // frames, 0.05 s, hold at least two.
    stage.frames(3);
    stage.hero_to(PickupStage::kAway);
    stage.frames(15);
    x += 3.0f;
    const std::string what = t.what;
    if (what == "soul") {
      EXPECT_EQ(ControlGeneralJuego::souls_collected, 1);
      score += 5;
    } else if (what == "continue") {
      EXPECT_EQ(ControlGeneralJuego::ContinuesNum, 4);
      // The continue item stays in the scene after being taken, unlike the life item below.
      EXPECT_TRUE(stage.exists("ItemContinue(Clone)"));
    } else if (what == "life") {
      EXPECT_EQ(LifeSystem::lifeNumbers, 3);
      EXPECT_FALSE(stage.exists("ItemLife(Clone)"));
    } else if (what == "score item") {
      score += 10;
    } else if (what == "book") {
      EXPECT_TRUE(MagicObjectsSystem::Libro);
      EXPECT_EQ(stage.magic().o_Powers, 1);
      EXPECT_TRUE(book_icon->get<Image>()->enabled());
      EXPECT_FALSE(stage.engine().find("IconDaga")->get<Image>()->enabled());
      score += 100;
    } else if (what == "crystal 2") {
      EXPECT_EQ(CristalSystem::Cristales, 2);
      EXPECT_EQ(stage.engine().find("Talismanes")->get<Image>()->sprite, "crystals_2");
      score += 50;
    }
    // The score is a running total, so the order of the table matters: 5 after the soul, unchanged
    // by continue and life, then 15, 115 and 165.
    EXPECT_EQ(ControlGeneralJuego::MyScore, score);
  }
}

TEST(PickupContent, ResetTemplateClearsTheMagicLevel) {
  PickupStage stage(PickupStage::Hud::content);
  // Both values start away from their cleared state, so the checks fail if the template does
  // nothing.
  stage.magic().o_Powers = 3;
  stage.magic().ToolSel = MagicObjectsSystem::kBook;
  stage.place("ResetMagicNewGame", {});
  stage.frames(1);
  EXPECT_EQ(stage.magic().ToolSel, MagicObjectsSystem::kNone);
  EXPECT_EQ(stage.magic().o_Powers, 0);
}

}  // namespace
}  // namespace torvund::testing::pickups
