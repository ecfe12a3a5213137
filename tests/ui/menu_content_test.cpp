// The game's own title, options, controls and story scenes, in a copy of the content folder
// whose build order puts them where the game does.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_state/control_general_juego.hpp"
#include "game_state/game_settings.hpp"
#include "game_state/life_system.hpp"
#include "pickups/cristal_system.hpp"
#include "pickups/magic_objects_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/static_state.hpp"
#include "tests/ui/menu_fixture.hpp"
#include "ui/control_story.hpp"
#include "ui/menu_options.hpp"
#include "ui/menu_principal.hpp"
#include "ui/my_effect_typewriter_text.hpp"

namespace torvund::testing::menus {
namespace {
namespace fs = std::filesystem;

// Runs the real scenes from one temporary copy of the content, made once for the suite and shared
// by its tests. The tests build their own Stage on that folder, so scene state is not carried
// over, and they write settings through the engine rather than into the shared files.
class GameMenus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Owned by the suite through a plain static pointer: created here before the first test and
    // deleted in TearDownTestSuite after the last.
    folder_ = new TempContent();
    const fs::path real = TORVUND_CONTENT_DIR;
    for (const char* dir : {"scenes", "templates", "sprites", "texts", "animations"}) {
      // Copying a folder that does not exist would throw and stop the whole suite, so absent ones
      // are passed over.
      if (fs::exists(real / dir))
        fs::copy(real / dir, folder_->root() / dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The project file is read whole and just its build order is replaced, so its other settings
    // stay as the game has them.
    nlohmann::json project = nlohmann::json::parse(std::ifstream(real / "project.json"));
    nlohmann::json order = nlohmann::json::array();
    // The bound is inclusive: indices 0 to 35 give 36 entries. Six carry real scene names and the
    // other 30 are fillers that keep those six at their proper indices.
    for (int k = 0; k <= kOptionsIndex; ++k) {
      std::string name = "slot_" + std::to_string(k);
      if (k == 0) name = "open_title_01";
      if (k == 1) name = "story_opening";
      if (k == 2) name = "Transition1";
      if (k == 4) name = "controls";
      if (k == 7) name = "tobecontinued";
      if (k == kOptionsIndex) name = "options";
      // Fillers get an empty scene so that their names in the build order have a file behind them.
      // The named scenes came with the copy and must not be overwritten here.
      if (name.starts_with("slot_")) folder_->write("scenes/" + name + ".json", R"({"objects": []})");
      order.push_back(name);
    }
    project["build_order"] = order;
    folder_->write("project.json", project.dump());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  // Runs frames until the scene changes, at most `limit`; the frames it took.
  static int until_scene_changes(Stage& s, int limit) {
    // The change is seen by build index, so a reload of the same scene would not count. The result
    // starts at 1 for the first frame, and -1 means the limit ran out, which makes the callers'
    // comparison with 121 fail.
    const int from = s.engine().scenes().active_index();
    for (int n = 1; n <= limit; ++n) {
      s.frames(1);
      if (s.engine().scenes().active_index() != from) return n;
    }
    return -1;
  }
  // Screen height of a world point, and of the centre of a text placed on the canvas.
  static float screen_y(Stage& s, SceneObject& o) {
    return s.on<Camera>("Main Camera").world_to_screen(o.position()).y;
  }
  static float text_y(Stage& s, std::string_view name) {
    // This size has to match the screen that screen_y measures on, because the tests compare the
    // two heights to within 1.
    const Rect screen{{0, 0}, {640, 360}};
    const Rect box = s.on<Text>(name).place(screen);
    return (box.min.y + box.max.y) / 2;
  }

  static TempContent* folder_;
};
// A static member that is not inline needs this definition outside the class; it stays null until
// SetUpTestSuite runs.
TempContent* GameMenus::folder_ = nullptr;

TEST_F(GameMenus, TitleCursorHeightsLineUpWithTheirEntries) {
  Stage stage(folder_->root());
  stage.load("open_title_01");
  stage.frames(2);
  SceneObject& cursor = stage.object("Cursor");
  EXPECT_NEAR(screen_y(stage, cursor), text_y(stage, "Start"), 1.0f);
  press_key(stage.engine(), "DownArrow");
  stage.frames(2);
  EXPECT_NEAR(screen_y(stage, cursor), text_y(stage, "Options"), 1.0f);
}

TEST_F(GameMenus, OptionsCursorHeightsLineUpWithTheirEntries) {
  Stage stage(folder_->root());
  stage.load("options");
  stage.frames(1);
  SceneObject& cursor = stage.object("Cursor");
  // The labels are listed in the order in which the cursor visits them, since the loop moves on by
  // one index per label.
  for (const char* label :
       {"TitleOpciones1", "TitleOpciones2", "TitleOpciones3", "TitleOpciones3b", "TitleOpciones4"}) {
    stage.frames(1);
    EXPECT_NEAR(screen_y(stage, cursor), text_y(stage, label), 1.0f) << label;
    // Writing the index directly avoids waiting out the menu's input delay between moves. The
    // frame after it and the one at the top of the loop let the cursor follow before it is
    // measured.
    stage.on<MenuOptions>("Menu").selectedIndex += 1;
    stage.frames(1);
  }
}

TEST_F(GameMenus, TitleStartsAGameThroughTheOpeningStory) {
  Stage stage(folder_->root());
  // Stored before the scene loads, so the title finds it when it fills its texts. 10000 is shown
  // padded to seven digits.
  write_setting(stage.engine(), kHighScoreSetting, 10000);
  stage.load("open_title_01");
  stage.frames(1);
  EXPECT_EQ(stage.text_of("HiScore"), "HI-0010000");
  EXPECT_EQ(stage.text_of("LastScore"), "SCORE-0000000");
  EXPECT_EQ(stage.text_of("Start"), "START");
  EXPECT_EQ(stage.text_of("Options"), "OPTIONS");
  press_key(stage.engine(), "Space");
  EXPECT_EQ(until_scene_changes(stage, 200), 121) << "the press's frame and two seconds";
  EXPECT_EQ(stage.engine().scenes().active_name(), "story_opening");

  stage.frames(122);  // the blank two seconds, then page 1 on the next frame
  EXPECT_NE(stage.engine().find("image1"), nullptr);
  EXPECT_NE(stage.engine().find("storyContainer1"), nullptr);
  // A block whose page is not up is not found by name, so find serves here as the test for what is
  // showing.
  EXPECT_EQ(stage.engine().find("storyContainer2"), nullptr);
  stage.frames(60);
  const std::string typed = stage.on<myEffectTypewriterText>("storyContainer1").textShownOnScreen;
  EXPECT_TRUE(typed.starts_with("Long ago")) << typed;
  // Four rounds lead from page 1 to page 5. A page needs two presses, as the first one completes
  // text still being typed and just the second turns the page; the 14 frames let the new page come
  // up before the next round.
  for (int k = 0; k < 4; ++k) {
    press_button(stage.engine(), "XboxA");  // finishes the page's typing
    stage.frames(1);
    press_button(stage.engine(), "XboxA");  // turns it
    stage.frames(14);
  }
  EXPECT_EQ(stage.on<ControlStory>("StoryControl").i, 5);
  EXPECT_NE(stage.engine().find("storyContainer5"), nullptr);
  // The last page has its own text block but no longer shows the fourth picture.
  EXPECT_EQ(stage.engine().find("image4"), nullptr);
  press_button(stage.engine(), "XboxMenu");
  stage.frames(1);
  EXPECT_EQ(stage.engine().scenes().active_name(), "Transition1") << "the skip";
}

// What a game left behind (quit from pause with a continue spent, souls held, the secret floor
// open, a second player in, the dagger and the book owned) is gone once a new game begins.
TEST_F(GameMenus, ANewGameStartsFromWhatAFreshRunHas) {
  Stage stage(folder_->root());
  // Taken before the test changes a static, as the reference for the end. Comparing the whole dump
  // also catches state that the lines below do not set.
  const Json fresh = static_state().dump();
  stage.load("open_title_01");
  stage.frames(1);
  // These values are set after the title's first frame, so it is the start of a new game that has
  // to clear them and not the loading of the title.
  ControlGeneralJuego::MyScore = 4200;
  ControlGeneralJuego::ContinuesNum = 1;
  ControlGeneralJuego::souls_collected = 5;
  ControlGeneralJuego::secretFloor = true;
  ControlGeneralJuego::P2_activated = true;
  LifeSystem::lifeNumbers = 1;
  CristalSystem::Cristales = 2;
  MagicObjectsSystem::Daga = true;
  MagicObjectsSystem::Libro = true;
  press_key(stage.engine(), "Space");
  ASSERT_EQ(until_scene_changes(stage, 200), 121);
  ASSERT_EQ(stage.engine().scenes().active_name(), "story_opening");
  EXPECT_EQ(static_state().dump(), fresh);
}

TEST_F(GameMenus, TheStoryTypesItsSpanishPagesInSpanish) {
  Stage stage(folder_->root());
  write_setting(stage.engine(), kLanguageSetting, 1);
  stage.load("story_opening");
  // Long enough for the blank two seconds, which take about 120 frames, and for the opening words
  // to be typed.
  stage.frames(300);
  const std::string typed = stage.on<myEffectTypewriterText>("storyContainer1").textShownOnScreen;
  EXPECT_TRUE(typed.starts_with("Hace mucho tiempo")) << typed;
}

TEST_F(GameMenus, OptionsChangesReachTheControlsScreenAndTheTitle) {
  Stage stage(folder_->root());
  stage.load("open_title_01");
  stage.frames(1);
  press_key(stage.engine(), "DownArrow");
  stage.frames(1);
  press_button(stage.engine(), "XboxMenu");
  EXPECT_EQ(until_scene_changes(stage, 200), 121) << "the press's frame and two seconds";
  EXPECT_EQ(stage.engine().scenes().active_name(), "options");

  stage.frames(1);
  press_key(stage.engine(), "DownArrow");  // to the language
  // The options menu holds back input for a while after a move, so the confirmation waits; the
  // leaving press further down waits for the same reason.
  stage.frames(31);
  press_key(stage.engine(), "Space");
  stage.frames(1);
  EXPECT_EQ(stage.text_of("Titulo"), "Opciones");
  // The choice must be in the stored settings as well as on screen, because the controls screen
  // and the title take their language from there.
  EXPECT_EQ(read_setting(stage.engine(), kLanguageSetting), 1);
  stage.frames(31);
  press_key(stage.engine(), "Escape");
  EXPECT_EQ(until_scene_changes(stage, 200), 121) << "the press's frame and two seconds";
  EXPECT_EQ(stage.engine().scenes().active_name(), "controls");

  stage.frames(1);
  EXPECT_EQ(stage.text_of("Titulo"), "CONTROLES");
  EXPECT_EQ(stage.text_of("accion5"), "Saltar, Aceptar");
  EXPECT_NE(stage.engine().find("IconPC"), nullptr) << "a desktop shows both legends";
  EXPECT_NE(stage.engine().find("IconXBOX"), nullptr);
  press_button(stage.engine(), "XboxB");
  // Leaving the controls screen takes a single frame, unlike the title and options, which wait two
  // seconds.
  stage.frames(1);
  EXPECT_EQ(stage.engine().scenes().active_name(), "open_title_01");
  // The title writes its texts once it runs, so they are read a frame after the scene has become
  // active.
  stage.frames(1);
  EXPECT_EQ(stage.text_of("Start"), "Comenzar");
  EXPECT_EQ(stage.text_of("Options"), "Opciones");
}

}  // namespace
}  // namespace torvund::testing::menus
