// The level test scene of the game's content with the real hero: it loads, every platform,
// door and lock template in it is whole, and the hero rides a platform it lands on.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "level/candado.hpp"
#include "level/door1_script.hpp"
#include "level/hero_carrier.hpp"
#include "platform/runtime/scenes.hpp"
#include "tests/game_state/game_state_fixture.hpp"
#include "tests/level/level_fixture.hpp"

namespace torvund::testing::level {
namespace {

using testing::game_state::GameStage;
using testing::game_state::TempContent;
namespace fs = std::filesystem;

// The game's templates, animations and the level test scene, with a stand-in for the title
// card its entrance leads to.
class LevelTestContent : public TempContent {
 public:
  LevelTestContent() {
    const fs::path game = TORVUND_CONTENT_DIR;
    for (const char* folder : {"templates", "animations"}) {
      fs::copy(game / folder, root() / folder, fs::copy_options::recursive);
    }
    fs::copy_file(game / "scenes" / "level_test.json", root() / "scenes" / "level_test.json");
    write("project.json", R"({
      "build_order": ["level_test", "Transition2"],
      "layers": ["Default", "Ground", "Player", "Enemy", "Trigger", "Particles", "Player2"],
      "ignore_collisions": [["Player", "Player"]]
    })");
    write("scenes/Transition2.json", R"({"objects": [{"name": "Card"}]})");
  }
};

TEST(LevelTestScene, LoadsAndTheHeroRidesThePlankItLandsOn) {
  LevelTestContent content;
  GameStage stage(content.root());
  stage.load("level_test");
  stage.frames(30);
  EXPECT_FALSE(stage.engine().fatal_error().has_value());
  for (const char* name : {"StillPlank", "Shuttle", "Lift", "Crumble"}) {
    EXPECT_NE(stage.object(name).get<HeroCarrier>(), nullptr) << name;
  }
  EXPECT_TRUE(stage.on<Candado>("Lock").SelCristal) << "found the crystal counter";
  EXPECT_EQ(stage.engine().find("go_letrero"), nullptr) << "the sign hides while the hero is far";
  EXPECT_NE(stage.on<Door1Script>("ExitDoor").otherP.get(), nullptr);

  SceneObject& hero = stage.object("Torvund_player");
  SceneObject& plank = stage.object("StillPlank");
  teleport(hero, {plank.position().x, plank.position().y + 1.2f});
  stage.frames(60);
  EXPECT_EQ(hero.parent(), &plank);
  EXPECT_EQ(stage.engine().scenes().active_name(), "level_test");
}

}  // namespace
}  // namespace torvund::testing::level
