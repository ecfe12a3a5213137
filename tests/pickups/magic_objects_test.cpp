// The magic objects: picking them up in any order, the magic level the owned combination
// gives, the shots that level selects for the hero, the icons, and the reset of a new game.

#include "pickups/magic_objects.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pickups/magic_objects_system.hpp"
#include "pickups/reset_magic_new_game.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "tests/pickups/pickups_fixture.hpp"

namespace torvund::testing::pickups {
namespace {

TemplateRef named_template(const std::string& name) {
  auto desc = std::make_shared<ObjectDesc>();
  desc->name = name;
  return TemplateRef(name, desc);
}

// Plays the hero input's part: every frame it lets the magic level choose its current shot
// pair, as the hero input does after its jump sampling.
class ShotChooser : public Component {
 public:
  static constexpr std::string_view kTypeName = "ShotChooser";
  TemplateRef left = named_template("I1");
  TemplateRef right = named_template("R1");
  TemplateRef left2 = named_template("I2"), right2 = named_template("R2");
  TemplateRef left3 = named_template("I3"), right3 = named_template("R3");
  TemplateRef left4 = named_template("I4"), right4 = named_template("R4");
  MagicObjectsSystem* system = nullptr;

  void every_frame() override {
    if (system != nullptr)
      choose_shot_templates(system->o_Powers, left, right, left2, right2, left3, right3, left4, right4);
  }
  // The level of the pair held now, read from the template names.
  int level() const {
    if (left.name().substr(1) != right.name().substr(1)) return -1;  // a mixed pair is a fault
    return std::stoi(right.name().substr(1));
  }
};

// The pickup stage with the hero input's stand-in beside the magic-object system.
struct MagicStage {
  MagicStage() {
    chooser = &stage.make("Chooser").add<ShotChooser>();
    chooser->system = &stage.magic();
  }
  // A magic object lying at `at`, as the game's templates have it.
  SceneObject& magic_object(int tool, Vec3 at) {
    SceneObject& o = stage.make("Magic " + std::to_string(tool));
    o.set_layer(stage.layer("Trigger"));
    o.set_position(at);
    o.add<BoxCollider>(Vec2{0.9f, 0.9f}, true);
    auto& source = o.add<AudioSource>();
    auto& m = o.add<MagicObjects>();
    m.ToolNumber = tool;
    m.points = 100;
    m.Sound_Object = SoundClip("pickup_magic");
    m.FXMagic = &source;
    return o;
  }
  // An icon with both kinds of sprite a stage may give it.
  SceneObject& icon(const std::string& name) {
    SceneObject& o = stage.make(name);
    o.add<Image>();
    o.add<SpriteRenderer>();
    return o;
  }
  PickupStage stage;
  ShotChooser* chooser = nullptr;
};

class MagicObjectsTest : public ::testing::Test, protected MagicStage {};

// The order the objects are found in decides the shots: the level index only rises through
// the combinations owned, and 4 (all three) selects no pair.
TEST_F(MagicObjectsTest, PickupOrderDecidesTheMagicLevelAndTheShots) {
  struct Case {
    const char* order;
    std::vector<int> tools;
    std::vector<int> powers;  // o_Powers after each pickup
    std::vector<int> shots;   // the shot level the hero holds then
  };
  using M = MagicObjectsSystem;
  const Case cases[] = {
      {"cauldron then book", {M::kCauldron, M::kBook}, {1, 3}, {2, 4}},
      {"dagger, cauldron, book", {M::kDagger, M::kCauldron, M::kBook}, {0, 1, 4}, {1, 2, 2}},
      {"book alone", {M::kBook}, {1}, {2}},
      {"dagger after book", {M::kBook, M::kDagger}, {1, 1}, {2, 2}},
      {"dagger then book", {M::kDagger, M::kBook}, {0, 0}, {1, 1}},
      {"book then cauldron then dagger", {M::kBook, M::kCauldron, M::kDagger}, {1, 3, 4}, {2, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    MagicStage t;
    t.stage.frames(1);
    EXPECT_EQ(t.chooser->level(), 1) << "the level-1 pair set per scene object before any rise";
    for (std::size_t i = 0; i < c.tools.size(); ++i) {
      const float x = 3.0f * static_cast<float>(i);
      SceneObject* pickup = &t.magic_object(c.tools[i], {x, 0.0f, 0.0f});
      const ObjectRef ref(pickup);
      t.stage.frames(1);
      t.stage.hero_to({x, 0.0f, 0.0f});
      t.stage.frames(2);
      EXPECT_FALSE(ref) << "a taken magic object goes at once";
      EXPECT_EQ(t.stage.magic().ToolSel, c.tools[i]);
      EXPECT_EQ(t.stage.magic().o_Powers, c.powers[i]) << "after pickup " << i;
      EXPECT_EQ(t.chooser->level(), c.shots[i]) << "after pickup " << i;
    }
    t.stage.frames(1);
    EXPECT_EQ(ControlGeneralJuego::MyScore, 100 * static_cast<int>(c.tools.size()));
    EXPECT_EQ(t.stage.plays_of("Magic " + std::to_string(c.tools.back()), "pickup_magic"), 1);
  }
}

TEST_F(MagicObjectsTest, EveryCombinationOwnedGivesItsLevelOrKeepsTheLastOne) {
  struct Case {
    bool dagger, cauldron, book;
    int powers;
  };
  constexpr int kBefore = 2;  // no combination gives 2, so it shows "unchanged"
  const Case cases[] = {
      {false, false, false, kBefore}, {true, false, false, 0},      {false, true, false, 1}, {false, false, true, 1},
      {true, true, false, 1},         {true, false, true, kBefore}, {false, true, true, 3},  {true, true, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dagger) + std::to_string(c.cauldron) + std::to_string(c.book));
    PickupStage s;
    MagicObjectsSystem::Daga = c.dagger;
    MagicObjectsSystem::Caldero = c.cauldron;
    MagicObjectsSystem::Libro = c.book;
    s.magic().o_Powers = kBefore;
    s.frames(1);
    EXPECT_EQ(s.magic().o_Powers, c.powers);
  }
}

TEST_F(MagicObjectsTest, ShotChoiceByLevelIndex) {
  struct Case {
    int powers;
    int level;  // 0: keep
  };
  for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{4, 0}, Case{-1, 0}, Case{9, 0}}) {
    SCOPED_TRACE(c.powers);
    EXPECT_EQ(shot_level_for(c.powers), c.level);
  }
  // A value that selects nothing keeps whatever pair was chosen last, not the level-1 pair.
  stage.magic().o_Powers = 2;
  stage.frames(1);
  ASSERT_EQ(chooser->level(), 3);
  for (int powers : {0, 4, 7}) {
    MagicObjectsSystem::Daga = true;
    MagicObjectsSystem::Libro = true;  // dagger and book: the index stays where it is set
    stage.magic().o_Powers = powers;
    stage.frames(1);
    EXPECT_EQ(chooser->level(), 3) << powers;
  }
}

TEST_F(MagicObjectsTest, OnlyToolSelZeroToTwoMarksAnObjectAndIconsFollowOwnership) {
  SceneObject& dagger = icon("IconDaga");
  SceneObject& cauldron = icon("IconCaldero");
  SceneObject& book = icon("IconLibro");
  stage.magic().icon1 = &dagger;
  stage.magic().icon2 = &cauldron;
  stage.magic().icon3 = &book;
  auto shown = [](const SceneObject& o) { return o.get<Image>()->enabled() && o.get<SpriteRenderer>()->enabled(); };
  for (int tool : {3, -1, 7}) {
    stage.magic().ToolSel = tool;
    stage.frames(1);
  }
  EXPECT_FALSE(MagicObjectsSystem::Daga || MagicObjectsSystem::Caldero || MagicObjectsSystem::Libro);
  EXPECT_FALSE(shown(dagger) || shown(cauldron) || shown(book));

  stage.magic().ToolSel = MagicObjectsSystem::kCauldron;
  stage.frames(1);
  EXPECT_TRUE(MagicObjectsSystem::Caldero);
  EXPECT_FALSE(shown(dagger));
  EXPECT_TRUE(shown(cauldron));
  EXPECT_FALSE(shown(book));

  // Owned objects stay owned and shown when the selection moves on.
  stage.magic().ToolSel = MagicObjectsSystem::kBook;
  stage.frames(1);
  stage.magic().ToolSel = MagicObjectsSystem::kNone;
  stage.frames(1);
  EXPECT_TRUE(MagicObjectsSystem::Caldero && MagicObjectsSystem::Libro);
  EXPECT_TRUE(shown(cauldron) && shown(book));
  EXPECT_FALSE(shown(dagger));
}

// A new game clears the level and the selection; the owned objects give the level again on
// the same frame (the reset's first frame comes before the system's frame).
TEST_F(MagicObjectsTest, NewGameResetKeepsTheObjectsOwned) {
  struct Case {
    const char* owned;
    bool dagger, cauldron, book;
    int before;
    int after;
  };
  const Case cases[] = {
      {"none", false, false, false, 3, 0},
      {"dagger and book", true, false, true, 1, 0},
      {"cauldron and book", false, true, true, 1, 3},
      {"all three", true, true, true, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned);
    PickupStage s;
    MagicObjectsSystem::Daga = c.dagger;
    MagicObjectsSystem::Caldero = c.cauldron;
    MagicObjectsSystem::Libro = c.book;
    s.magic().ToolSel = c.book ? MagicObjectsSystem::kBook : MagicObjectsSystem::kNone;
    s.frames(1);
    s.magic().o_Powers = c.before;
    s.make("NewGame").add<ResetMagicNewGame>();
    s.frames(1);
    EXPECT_EQ(s.magic().ToolSel, MagicObjectsSystem::kNone);
    EXPECT_EQ(s.magic().o_Powers, c.after);
    EXPECT_EQ(MagicObjectsSystem::Daga, c.dagger);
    EXPECT_EQ(MagicObjectsSystem::Caldero, c.cauldron);
    EXPECT_EQ(MagicObjectsSystem::Libro, c.book);
  }
}

TEST_F(MagicObjectsTest, OwnedObjectsOutliveTheStageAndResetOnlyWithTheProcess) {
  MagicObjectsSystem::Caldero = true;
  {
    PickupStage next;  // a fresh stage in the same run starts from the reset state
    EXPECT_FALSE(MagicObjectsSystem::Caldero) << "static_state().reset_all() restores the objects";
  }
  MagicObjectsSystem::Libro = true;
  stage.engine().world().clear_for_scene_load();
  EXPECT_TRUE(MagicObjectsSystem::Libro) << "a scene load keeps them";
}

}  // namespace
}  // namespace torvund::testing::pickups
