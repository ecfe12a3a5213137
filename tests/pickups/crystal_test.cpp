// Crystals: the count a crystal sets, the sprite the count shows, and the victory screen that
// empties it.

#include <string>

#include <gtest/gtest.h>

#include "pickups/cristal.hpp"
#include "pickups/cristal_system.hpp"
#include "platform/ui/image.hpp"
#include "tests/pickups/pickups_fixture.hpp"

namespace torvund::testing::pickups {
namespace {

// The pickup stage with the crystal count shown on an image.
struct CrystalStage {
  // The image goes on the crystal system's own object, and the four sprite names differ so that a
  // test can tell from the name alone which count is shown.
  CrystalStage() {
    image = &stage.crystals().object().add<Image>();
    stage.crystals().Cristal0 = "crystals_0";
    stage.crystals().Cristal1 = "crystals_1";
    stage.crystals().Cristal2 = "crystals_2";
    stage.crystals().Cristal3 = "crystals_3";
  }
  // Builds a crystal ready to be taken, worth 50 points. The returned reference dies with the
  // object shortly after the hero takes it, so tests that go on past that hold an ObjectRef
  // instead.
  Cristal& crystal(int number, Vec3 at) {
    SceneObject& o = stage.make("Crystal " + std::to_string(number));
    o.set_layer(stage.layer("Trigger"));
    o.set_position(at);
    o.add<BoxCollider>(Vec2{0.5f, 0.8f}, true);
    auto& source = o.add<AudioSource>();
    auto& c = o.add<Cristal>();
    c.Cristales = number;
    c.points = 50;
    c.s_Item = SoundClip("pickup_crystal");
    c.FXItem = &source;
    return c;
  }
  PickupStage stage;
  Image* image = nullptr;
};

class CrystalTest : public ::testing::Test, protected CrystalStage {};

TEST_F(CrystalTest, CountShowsItsSpriteAndAnyOtherCountShowsTheOneForNone) {
  struct Case {
    int count;
    const char* sprite;
  };
  // Counts outside 1 to 3 fall back to the sprite for none, but the number itself is not clamped:
  // 7 shows "crystals_0" while PublicCristales still reads 7.
  for (const Case c : {Case{1, "crystals_1"}, Case{2, "crystals_2"}, Case{3, "crystals_3"}, Case{7, "crystals_0"},
                       Case{0, "crystals_0"}, Case{-1, "crystals_0"}, Case{4, "crystals_0"}}) {
    SCOPED_TRACE(c.count);
    CristalSystem::Cristales = c.count;
    stage.frames(1);
    EXPECT_EQ(image->sprite, c.sprite);
    EXPECT_EQ(stage.crystals().PublicCristales, c.count);
  }
}

// The count becomes the crystal's own number, whatever was held before.
TEST_F(CrystalTest, TakingACrystalSetsTheCountToItsNumber) {
  struct Case {
    int held;
    int number;
  };
  // These pairs tell setting from adding or keeping the higher: 3 held and crystal 1 must give 1,
  // and 2 held and crystal 2 must stay 2, not become 4.
  for (const Case c : {Case{0, 2}, Case{3, 1}, Case{1, 2}, Case{2, 2}, Case{0, 3}}) {
    SCOPED_TRACE(std::to_string(c.held) + " held, crystal " + std::to_string(c.number));
    // Each case needs its own stage, or the score would build up past 50. The held count is set
    // after the stage is made, since a new stage resets the static state.
    CrystalStage t;
    CristalSystem::Cristales = c.held;
    ControlGeneralJuego::secretFloor = true;
    const ObjectRef taken(&t.crystal(c.number, {2.0f, 0.0f, 0.0f}).object());
    t.stage.frames(1);
    t.stage.hero_to({2.0f, 0.0f, 0.0f});
    t.stage.frames(2);
    EXPECT_EQ(CristalSystem::Cristales, c.number);
    EXPECT_FALSE(ControlGeneralJuego::secretFloor) << "a crystal closes the secret floor";
    EXPECT_EQ(ControlGeneralJuego::MyScore, 50);
    EXPECT_EQ(t.stage.plays_of("Crystal " + std::to_string(c.number), "pickup_crystal"), 1);
    EXPECT_EQ(t.stage.crystals().PublicCristales, c.number);
    EXPECT_EQ(t.image->sprite, "crystals_" + std::to_string(c.number));
    EXPECT_TRUE(taken) << "it stays 0.2 s for its sound";
    // With the 2 frames above this makes 14 frames, about 0.23 s at 60 a second, just past the 0.2
    // s stay.
    t.stage.frames(12);
    EXPECT_FALSE(taken);
  }
}

TEST_F(CrystalTest, VictoryScreenEmptiesTheCountWhileItIsUp) {
  CristalSystem::Cristales = 3;
  stage.frames(1);
  // The object is bare, so its name alone is what marks it as the victory screen.
  SceneObject& victory = stage.make("PantallaVictoria 1(Clone)");
  // Within a frame the system copies the count first and empties it after. The copy and the sprite
  // therefore lag by one frame: count 0 with copy 3 now, both 0 after the next.
  stage.frames(1);
  EXPECT_EQ(CristalSystem::Cristales, 0);
  EXPECT_EQ(stage.crystals().PublicCristales, 3) << "the copy was taken before the screen was seen";
  stage.frames(1);
  EXPECT_EQ(stage.crystals().PublicCristales, 0);
  EXPECT_EQ(image->sprite, "crystals_0");

  // A crystal taken while the tally shows is emptied again; once the screen is gone the
  // count holds.
  crystal(2, {2.0f, 0.0f, 0.0f});
  stage.frames(1);
  stage.hero_to({2.0f, 0.0f, 0.0f});
  stage.frames(2);
  EXPECT_EQ(CristalSystem::Cristales, 0);
  stage.engine().remove(&victory);
  // This frame lets the removal take effect before the count is set; otherwise the 1 could be
  // emptied along with the rest.
  stage.frames(1);
  CristalSystem::Cristales = 1;
  stage.frames(2);
  EXPECT_EQ(CristalSystem::Cristales, 1);
}

// The operation is called by its name and changes the count within the call, so no frame is run
// before the check.
TEST_F(CrystalTest, SelectorCopiesAddCristalAsIs) {
  stage.crystals().addCristal = 2;
  EXPECT_TRUE(stage.crystals().call_operation("CristalSelector"));
  EXPECT_EQ(CristalSystem::Cristales, 2);
}

}  // namespace
}  // namespace torvund::testing::pickups
