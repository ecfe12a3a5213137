// The title cards between stages: the game's own card scenes, loaded in a build order written
// by the test, moving on after 4 seconds behind their overlay.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/fade_in.hpp"
#include "effects/transition_screen_script.hpp"
#include "game_state/game_settings.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund {
namespace {

using testing::Stage;
using testing::TempContent;

// Used to look up art files by name, because CardContent asks only for the sounds, texts and
// templates folders.
const std::filesystem::path kContent = TORVUND_CONTENT_DIR;

// A content folder with the game's templates and title cards, and plain stages between them.
class CardContent : public TempContent {
 public:
  explicit CardContent(const std::vector<std::string>& order) : TempContent({"sounds", "texts", "templates"}) {
    std::string list;
    for (const std::string& name : order) {
      // Searching back from position 0 makes this a prefix test: "Transition1" is copied from the
      // game's scenes, while "stage_1" gets a made-up scene with a single object named Marker.
      if (name.rfind("Transition", 0) == 0) {
        copy_game_files({"scenes/" + name + ".json"});
      } else {
        write("scenes/" + name + ".json", R"({"objects": [{"name": "Marker"}]})");
      }
      // The first name gets no comma before it, so title and stage_1 become "title", "stage_1".
      // Names go in unescaped and must hold no quote or backslash.
      list += (list.empty() ? "\"" : ", \"") + name + "\"";
    }
    write("project.json", "{\"build_order\": [" + list + "]}");
  }
};

// Cards and stages alternate after the title, so card n has build index 2n - 1 and its stage has
// index 2n: Transition3 is 5 and stage_3 is 6.
const std::vector<std::string> kStages{"title",   "Transition1", "stage_1", "Transition2", "stage_2", "Transition3",
                                       "stage_3", "Transition4", "stage_4", "Transition5", "stage_5"};

// Frames until the scene changes, up to `limit`; -1 if it never does.
int frames_until_load(Stage& stage, int limit) {
  // A change is seen by build index only, so a scene that loaded itself again would count as no
  // change.
  const int before = stage.engine().scenes().active_index();
  for (int f = 1; f <= limit; ++f) {
    stage.frames(1);
    if (stage.engine().scenes().active_index() != before) return f;
  }
  return -1;
}

class TitleCard : public ::testing::TestWithParam<int> {};

TEST_P(TitleCard, MovesOnToTheNextBuildIndexFourSecondsAfterItStarts) {
  const std::string card = "Transition" + std::to_string(GetParam());
  CardContent content(kStages);
  Stage stage(content.root());
  stage.load(card);
  const int index = stage.engine().scenes().active_index();

  // The card needs one frame before its script's fields are read. That frame is part of the 4
  // seconds, so the count below comes out one lower than in a test that starts counting right
  // after the load.
  stage.frames(1);
  const auto& script = stage.on<TransitionScreenScript>("TransitionScreen");
  EXPECT_EQ(script.MundoActual, index);
  EXPECT_EQ(script.Cambio, index + 1);
  EXPECT_EQ(stage.on<FadeIn>("FadeInScreen").fadeValue, 1.0f) << "the card opens behind its overlay";

  // The first frame is at 0 s; the one at 4 s is frame 241, and the load follows it.
  EXPECT_EQ(frames_until_load(stage, 600), 240);
  EXPECT_EQ(stage.engine().scenes().active_index(), index + 1);
  EXPECT_EQ(stage.engine().scenes().active_name(), kStages[static_cast<std::size_t>(index + 1)]);
}

// Range leaves out its end, so this runs cards 1 to 5.
INSTANTIATE_TEST_SUITE_P(Cards, TitleCard, ::testing::Range(1, 6),
                         [](const auto& i) { return "Transition" + std::to_string(i.param); });

TEST(TitleCardLast, LastSceneOfTheBuildOrderGoesBackToTheTitle) {
  // The card is last here, at index 2, so there is no index 3 to move on to and the expected
  // target is index 0.
  CardContent content({"title", "stage_1", "Transition5"});
  Stage stage(content.root());
  stage.load("Transition5");
  // No frame has run since the load, so the count includes the one at 0 s: 1 + 4 * 60 = 241.
  EXPECT_EQ(frames_until_load(stage, 600), 241);
  EXPECT_EQ(stage.engine().scenes().active_index(), 0);
  EXPECT_EQ(stage.engine().scenes().active_name(), "title");
}

TEST(TitleCardTime, StandsStillWhileTimeIsStopped) {
  CardContent content({"title", "Transition1", "stage_1"});
  Stage stage(content.root());
  stage.load("Transition1");
  // The 60th frame is at 59/60 s, because the first one is at 0 s.
  stage.frames(60);
  stage.engine().time().set_time_scale(0.0f);
  EXPECT_EQ(frames_until_load(stage, 600), -1) << "the 4 s are game time";
  stage.engine().time().set_time_scale(1.0f);
  // Game time goes on from 59/60 s, and 4 s is 240/60 s, so 240 - 59 = 181 frames are left. The
  // 600 stopped frames add nothing.
  EXPECT_EQ(frames_until_load(stage, 600), 181);
}

struct LanguageCase {
  const char* name;
  // GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
  // the raw bytes of the struct.
  friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }
  int language;
  std::string shown;
};

class TitleCardLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(TitleCardLanguage, StageNameIsShownInTheChosenLanguage) {
  CardContent content({"title", "Transition2", "stage_2"});
  Stage stage(content.root());
  // Written before the load, so the card already starts under the chosen language.
  write_setting(stage.engine(), kLanguageSetting, GetParam().language);
  stage.load("Transition2");
  stage.frames(1);
  EXPECT_EQ(stage.text_of("StageName"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleCardLanguage,
                         ::testing::Values(LanguageCase{"english", kEnglish, "Stage 2\nThe Old Mausoleum"},
                                           LanguageCase{"spanish", kSpanish, "Nivel 2\nEl Viejo Mausoleo"},
                                           // any other value keeps the text the scene gives
                                           LanguageCase{"other_value", 7, "Stage 2\nThe Old Mausoleum"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(TitleCardScenes, EveryCardHasItsOwnStageNameInBothLanguagesAndItsOwnPicture) {
  CardContent content(kStages);
  Stage stage(content.root());
  std::vector<std::string> english;
  std::vector<std::string> spanish;
  std::vector<std::string> pictures;
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    stage.load("Transition" + std::to_string(n));
    stage.frames(1);
    english.push_back(stage.text_of("StageName"));
    // The same card is loaded a second time after the change, so the text read next comes from a
    // card that started in Spanish.
    write_setting(stage.engine(), kLanguageSetting, kSpanish);
    stage.load("Transition" + std::to_string(n));
    stage.frames(1);
    spanish.push_back(stage.text_of("StageName"));
    // Put back for the next round, whose first load reads the English name.
    write_setting(stage.engine(), kLanguageSetting, kEnglish);
    const auto& art = stage.on<Image>("CardArt");
    // Sheet and frame together form the key, so two cards may share a sprite and still differ by
    // frame.
    pictures.push_back(art.sprite.str() + "/" + art.frame);
    EXPECT_TRUE(std::filesystem::exists(kContent / "art" / (art.sprite.str() + ".txt"))) << art.sprite.str();
    EXPECT_NE(english.back(), spanish.back());
  }
  // Starting j at i + 1 compares each of the 10 pairs once and never a card with itself.
  for (std::size_t i = 0; i < 5; ++i) {
    for (std::size_t j = i + 1; j < 5; ++j) {
      EXPECT_NE(english[i], english[j]);
      EXPECT_NE(spanish[i], spanish[j]);
      EXPECT_NE(pictures[i], pictures[j]);
    }
  }
}

}  // namespace
}  // namespace torvund
