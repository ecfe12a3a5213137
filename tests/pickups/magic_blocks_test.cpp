// Magic blocks: the hero's block counts down from its second frame, a world block never
// counts, a poison block counts only while a hero stands on it; at a count of 3 the
// "Activado" animation plays and its end takes the block away.

#include "hero/magic_blocks.hpp"

#include <string>

#include <gtest/gtest.h>

#include "platform/animation/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/pickups/pickups_fixture.hpp"

namespace torvund::testing::pickups {
namespace {

enum class Kind { torvund, mundo, poison };

class MagicBlocksTest : public ::testing::Test {
 protected:
  // A block on the ground layer at the origin, top at y 0.5, with the game's animation for
  // its kind.
  MagicBlocks& block(Kind kind) {
    SceneObject& o = stage.make("Block");
    o.set_layer(stage.layer("Ground"));
    o.add<BoxCollider>(Vec2{1.0f, 1.0f});
    o.add<SpriteRenderer>();
    Animator& animator = o.add<Animator>();
    animator.set_controller(kind == Kind::torvund ? "MagicBlock"
                            : kind == Kind::mundo ? "MagicBlockMundo"
                                                  : "MagicBlockPoison");
    MagicBlocks& b = o.add<MagicBlocks>();
    b.MagicBlockTorvund = kind == Kind::torvund;
    b.MagicBlockMundo = kind == Kind::mundo;
    b.MagicBlockPoison = kind == Kind::poison;
    block_ = &b;
    return b;
  }
  bool activado_shown() const { return block_->object().get<Animator>()->get_bool("Activado"); }
  // The hero put down on the block's top (a hair into it, so the contact begins at once).
  void stand_on() {
    stage.hero_to({0.0f, 1.095f, 0.0f});
    stage.hero_body().set_gravity_scale(1.0f);
  }
  void step_off() {
    stage.hero_body().set_gravity_scale(0.0f);
    stage.hero_to(PickupStage::kAway);
  }
  // Seconds from now until the block shows "Activado"; -1 if not within `limit` frames.
  float seconds_until_shown(int limit) {
    const int n = stage.frames_until([&] { return activado_shown(); }, limit);
    return n < 0 ? -1.0f : static_cast<float>(n) / 60.0f;
  }

  PickupStage stage;
  MagicBlocks* block_ = nullptr;
};

TEST_F(MagicBlocksTest, HerosBlockShowsActivadoAfterAboutTwoAndAHalfSecondsThenGoes) {
  block(Kind::torvund);
  const ObjectRef ref(&block_->object());
  stage.frames(1);  // cast: its first frame
  EXPECT_FALSE(activado_shown());
  EXPECT_EQ(block_->limit_t, 0.0f) << "counting starts on the second frame";
  const float shown_after = seconds_until_shown(200);
  EXPECT_NEAR(shown_after, 2.5f + 1.0f / 60.0f, 1.5f / 60.0f);
  EXPECT_EQ(block_->limit_t, 3.0f);

  // The crumbling animation (three frames at 8 a second) ends by calling Desaparecer.
  const int gone_after = stage.frames_until([&] { return !ref; }, 60);
  EXPECT_GE(gone_after, 22);
  EXPECT_LE(gone_after, 25);
}

TEST_F(MagicBlocksTest, HeroStandingOnItsOwnBlockDoesNotHoldTheCountdown) {
  block(Kind::torvund);
  stage.frames(1);
  stand_on();
  EXPECT_NEAR(seconds_until_shown(200), 2.5f + 1.0f / 60.0f, 1.5f / 60.0f);
}

TEST_F(MagicBlocksTest, WorldBlockNeverCountsWithOrWithoutTheHeroOnIt) {
  block(Kind::mundo);
  const ObjectRef ref(&block_->object());
  stage.frames(60);
  stand_on();
  stage.frames(300);
  EXPECT_LT(stage.hero().position().y, 1.2f);
  EXPECT_GT(stage.hero().position().y, 1.0f) << "the hero stands on the block";
  step_off();
  stage.frames(60);
  EXPECT_FALSE(block_->Activado);
  EXPECT_EQ(block_->limit_t, 0.0f);
  EXPECT_FALSE(activado_shown());
  EXPECT_TRUE(ref);
}

// 1.4 s of standing is three steps (at 0, 0.5 and 1.0 s); the count waits while the hero is
// away, and the three more steps of a return show "Activado" 1 s after it.
TEST_F(MagicBlocksTest, PoisonBlockCountsOnlyWhileStoodOnAndKeepsItsCount) {
  block(Kind::poison);
  stage.frames(30);
  EXPECT_EQ(block_->limit_t, 0.0f) << "no count before the hero comes";
  stand_on();
  stage.frames(84);
  EXPECT_TRUE(block_->Activado);
  EXPECT_EQ(block_->limit_t, 1.5f);
  step_off();
  stage.frames(60);
  EXPECT_FALSE(block_->Activado);
  EXPECT_EQ(block_->limit_t, 1.5f) << "kept while the hero is away";
  EXPECT_FALSE(activado_shown());

  stand_on();
  const float shown_after = seconds_until_shown(120);
  EXPECT_GT(shown_after, 0.95f);
  EXPECT_LT(shown_after, 1.1f);
  EXPECT_EQ(block_->limit_t, 3.0f);
}

TEST_F(MagicBlocksTest, OnlyAHeroStartsAPoisonBlock) {
  block(Kind::poison);
  SceneObject& crate = stage.make("Crate");
  crate.set_tag("Enemy");
  crate.set_position({0.0f, 1.0f, 0.0f});
  crate.add<Body>().add_constraints(Body::freeze_rotation);
  crate.add<BoxCollider>(Vec2{0.5f, 0.5f});
  stage.frames(120);
  EXPECT_LT(crate.position().y, 0.8f) << "it rests on the block";
  EXPECT_EQ(block_->limit_t, 0.0f);
}

TEST_F(MagicBlocksTest, KindsAreExclusiveInTheOrderTorvundMundoPoison) {
  struct Case {
    bool torvund, mundo, poison;
    bool want_torvund, want_mundo, want_poison;
  };
  const Case cases[] = {
      {true, true, true, true, false, false},     {false, true, true, false, true, false},
      {true, false, true, true, false, false},    {false, false, true, false, false, true},
      {false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.torvund) + std::to_string(c.mundo) + std::to_string(c.poison));
    PickupStage s;
    SceneObject& o = s.make("Block");
    MagicBlocks& b = o.add<MagicBlocks>();
    b.MagicBlockTorvund = c.torvund;
    b.MagicBlockMundo = c.mundo;
    b.MagicBlockPoison = c.poison;
    s.frames(2);
    EXPECT_EQ(b.MagicBlockTorvund, c.want_torvund);
    EXPECT_EQ(b.MagicBlockMundo, c.want_mundo);
    EXPECT_EQ(b.MagicBlockPoison, c.want_poison);
    EXPECT_EQ(b.Activado, c.want_torvund) << "only the hero's block counts on its own";
  }
}

TEST_F(MagicBlocksTest, DesaparecerIsAnOperationTheAnimationCanCall) {
  block(Kind::mundo);
  const ObjectRef ref(&block_->object());
  stage.frames(1);
  EXPECT_TRUE(block_->has_operation("Desaparecer"));
  block_->call_operation("Desaparecer");
  stage.frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace torvund::testing::pickups
