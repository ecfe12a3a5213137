// The boss life bar: which boss it reads, the picture for each hit-point value, its removal.

#include <string>

#include <gtest/gtest.h>

#include "bosses/boss_life.hpp"
#include "bosses/zavorad_life_bar.hpp"
#include "platform/ui/image.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {

// Any boss: a component with hit points that lets the bar read them.
class TestBoss : public Component, public BossLife {
 public:
  static constexpr std::string_view kTypeName = "TestBoss";
  int Life = 20;
  static void describe(FieldList<TestBoss>& f) { f.add("Life", &TestBoss::Life); }
  int boss_life() const override { return Life; }
};

// The bar's pictures named by their value ("bar_7"), so a test reads which one is shown.
std::string bar_object() {
  std::string pictures;
  for (int i = 0; i < ZavoradLifeBar::kPictures; ++i) {
    pictures += ", \"Life" + std::to_string(i) + "\": \"bar_" + std::to_string(i) + "\"";
  }
  return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "LifeBar", "components": [{"type": "Image", "size": [96, 8]}, {"type": "ZavoradLifeBar")" +
         pictures + "}]}]}";
}
std::string scene_with(const char* boss) { return std::string(R"({"objects": [)") + boss + ", " + bar_object() + "]}"; }

class BarContent {
 public:
  BarContent() {
    folder.write_game_project({"with_boss", "without_boss"});
    folder.write("scenes/with_boss.json",
                 scene_with(R"({"name": "Boss", "tag": "Boss", "components": [{"type": "TestBoss"}]})"));
    // A boss component on an object not tagged "Boss" is not the bar's boss.
    folder.write("scenes/without_boss.json",
                 scene_with(R"({"name": "Decoy", "tag": "Enemy", "components": [{"type": "TestBoss"}]})"));
  }
  TempContent folder;
};

StageOptions with_test_boss() {
  StageOptions o;
  o.more_components = [](ComponentRegistry& r) { r.add<TestBoss>(); };
  return o;
}

class LifeBar : public ::testing::Test {
 protected:
  void load(const char* scene) { stage.load(scene); }
  ZavoradLifeBar& bar() const { return *stage.any_object("LifeBar").get<ZavoradLifeBar>(); }
  Image& image() const { return *stage.any_object("LifeBar").get<Image>(); }
  TestBoss& boss() const { return stage.on<TestBoss>("Boss"); }

  BarContent content;
  Stage stage{content.folder.root(), with_test_boss()};
};

TEST_F(LifeBar, HiddenUntilItsFirstFrameFindsTheBoss) {
  load("with_boss");
  EXPECT_FALSE(image().enabled()) << "hidden when created";
  stage.frames(1);
  EXPECT_TRUE(image().enabled());
  EXPECT_EQ(bar().BossDetected.get(), &stage.object("Boss"));
  EXPECT_EQ(image().sprite, "bar_20");
}

TEST_F(LifeBar, WithoutAnObjectTaggedBossItIsNeverShown) {
  load("without_boss");
  EXPECT_FALSE(image().enabled());
  stage.frames(1);
  // Nothing to read: the value stays 0, so the hidden bar goes after its first frame.
  EXPECT_EQ(stage.count("LifeBar"), 0);
}

struct FillCase {
  const char* name;
  int life;
  const char* picture;  // shown after the frame, while the bar is there
  bool removed;
};

class LifeBarFill : public LifeBar, public ::testing::WithParamInterface<FillCase> {};

TEST_P(LifeBarFill, ShowsThePictureOfTheBossLife) {
  const FillCase& c = GetParam();
  load("with_boss");
  stage.frames(1);  // shows bar_20
  boss().Life = c.life;
  stage.frames(1);
  EXPECT_EQ(stage.count("LifeBar"), c.removed ? 0 : 1);
  if (c.removed) return;  // Life0 was its last picture
  EXPECT_EQ(bar().Life, c.life);
  EXPECT_EQ(image().sprite, c.picture);
}

INSTANTIATE_TEST_SUITE_P(Values, LifeBarFill,
                         ::testing::Values(FillCase{"Full", 20, "bar_20", false}, FillCase{"Middle", 7, "bar_7", false},
                                           FillCase{"LastHitPoint", 1, "bar_1", false},
                                           FillCase{"Zero", 0, "bar_0", true}, FillCase{"BelowZero", -2, "bar_0", true},
                                           FillCase{"AboveTheRangeKeepsThePicture", 25, "bar_20", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LifeBar, ABossAboveTheRangeShowsNothingNewUntilItFallsIntoIt) {
  load("with_boss");
  boss().Life = 25;
  stage.frames(1);
  EXPECT_EQ(image().sprite, "") << "the picture content gave";
  boss().Life = 20;
  stage.frames(1);
  EXPECT_EQ(image().sprite, "bar_20");
}

TEST_F(LifeBar, ABossGoneLeavesTheLastValueShown) {
  load("with_boss");
  stage.frames(1);
  boss().Life = 4;
  stage.frames(1);
  stage.engine().remove(&stage.object("Boss"));
  stage.frames(2);
  EXPECT_EQ(bar().Life, 4);
  EXPECT_EQ(image().sprite, "bar_4");
  EXPECT_EQ(stage.count("LifeBar"), 1);
}

}  // namespace
}  // namespace torvund::testing
