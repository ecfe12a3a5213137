// The story scenes between chapters, as the game ships them: each types its pages in the
// stored language, names the button that turns them, and after its fifth page loads the next
// scene of the build order (the tower's story: the last boss's arena; the ending story: the
// credits). Every page, the last one too, shows a picture above its text in the same place,
// and the typing's letter counters are never drawn. A turn asked for while a page is still
// typing finishes its text first.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game_state/game_settings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/stage.hpp"
#include "ui/control_story.hpp"
#include "ui/my_effect_typewriter_text.hpp"
#include "ui/text_file.hpp"

namespace torvund::testing {
namespace {

struct StoryCase {
  const char* name;
  const char* scene;
  int language;
  const char* turn_prompt;
  const char* then;  // the scene after the last page, when it is fixed by name; else the next index
};

class StoryScene : public ::testing::TestWithParam<StoryCase> {};

// Images drawn in a box of their own (the full-screen fade is not a picture).
int pictures_shown(const Stage& s) {
  int n = 0;
  for (const auto& o : s.engine().world().objects()) {
    const Image* image = o->get<Image>();
    n += o->active() && image && !image->stretch ? 1 : 0;
  }
  return n;
}

TEST_P(StoryScene, TypesEveryPageThenMovesOn) {
  const StoryCase& c = GetParam();
  Stage s(TORVUND_CONTENT_DIR);
  write_setting(s.engine(), kLanguageSetting, c.language);
  s.load(c.scene);
  const int index = s.engine().scenes().active_index();
  s.frames(122);  // the blank two seconds; page 1 shows in the frame after
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    ASSERT_EQ(s.on<ControlStory>("StoryControl").i, page);
    const std::string block = "storyContainer" + std::to_string(page);
    if (page <= 4) {
      EXPECT_NE(s.engine().find("image" + std::to_string(page)), nullptr) << "its picture";
    }
    EXPECT_EQ(pictures_shown(s), 1);
    EXPECT_EQ(s.object(block).local_position(), s.any_object("storyContainer1").local_position());
    const auto& typer = s.on<myEffectTypewriterText>(block);
    for (const Ref<Text>* counter : {&typer.c_letras, &typer.c_fullletras}) {
      if (const Text* t = counter->get()) {
        EXPECT_FALSE(t->object().active()) << t->object().name() << " drawn";
      }
    }
    const std::string& text = (c.language == kEnglish ? typer.txt1 : typer.txt2).text(s.engine());
    ASSERT_GT(text.size(), 20u);
    s.frames(4 * static_cast<int>(text.size()) + 8);  // 15 letters a second, and a frame of the box behind
    EXPECT_EQ(s.text_of("Text" + std::to_string(page)), text);
    EXPECT_EQ(s.text_of("Continue" + std::to_string(page)), c.turn_prompt);
    press_button(s.engine(), "XboxA");
    s.frames(14);  // the turn 0.2 s after the press, shown in the frame after
  }
  if (*c.then) {
    EXPECT_EQ(s.engine().scenes().active_name(), c.then);
  } else {
    EXPECT_EQ(s.engine().scenes().active_index(), index + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StoryScene,
                         ::testing::Values(StoryCase{"OpeningEnglish", "story_opening", 0, "Space", ""},
                                           StoryCase{"OpeningSpanish", "story_opening", 1, "Espacio", ""},
                                           StoryCase{"HillsEnglish", "story_hills", 0, "Space", ""},
                                           StoryCase{"HillsSpanish", "story_hills", 1, "Espacio", ""},
                                           StoryCase{"TowerEnglish", "story_tower", 0, "Space", "boss4_arena"},
                                           StoryCase{"TowerSpanish", "story_tower", 1, "Espacio", "boss4_arena"},
                                           StoryCase{"EndingEnglish", "story_ending", 0, "Space", "credits"},
                                           StoryCase{"EndingSpanish", "story_ending", 1, "Espacio", "credits"}),
                         [](const ::testing::TestParamInfo<StoryCase>& p) { return std::string(p.param.name); });

// The opening story (build index 1), its first page: what one or two turn presses, one a
// frame, do after the page has typed for a while.
constexpr int kNoLanguage = 2;

struct TurnCase {
  const char* name;
  friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
  int language;
  bool typed_out;  // pressed once the whole text is shown; else 30 frames into the typing
  bool hold_b;     // "XboxB" held: the player asks to go on
  std::function<void(Engine&)> press;
  int presses;
  bool text_whole;  // the whole text shows in the frame of the first press
  bool turns;       // page 2 comes 0.2 s after the last press
  int scene_after;  // build index after the last press
};

class StoryTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(StoryTurn, APressFinishesTheTypingBeforeItTurnsThePage) {
  const TurnCase& c = GetParam();
  Stage s(TORVUND_CONTENT_DIR);
  write_setting(s.engine(), kLanguageSetting, c.language);
  s.load("story_opening");
  ASSERT_EQ(s.engine().scenes().active_index(), 1);
  s.frames(122);
  const auto& typer = s.on<myEffectTypewriterText>("storyContainer1");
  const std::string& text = (c.language == kSpanish ? typer.txt2 : typer.txt1).text(s.engine());
  s.frames(c.typed_out ? 4 * static_cast<int>(text.size()) + 8 : 30);
  ASSERT_EQ(s.text_of("Text1") == text, c.typed_out);
  if (c.hold_b) hold_button(s.engine(), "XboxB", true);
  s.frames(1);
  for (int k = 0; k < c.presses; ++k) {
    c.press(s.engine());
    s.frames(1);
    if (k == 0 && s.engine().scenes().active_index() == 1) {
      EXPECT_EQ(s.text_of("Text1") == text, c.text_whole) << "in the frame of the first press";
      EXPECT_EQ(s.find("Continue1") != nullptr, c.language != kNoLanguage);
    }
  }
  EXPECT_EQ(s.engine().scenes().active_index(), c.scene_after);
  if (c.scene_after != 1) return;
  const auto page = [&] { return s.on<ControlStory>("StoryControl").i; };
  s.frames(11);
  EXPECT_EQ(page(), 1) << "the press's frame and 11 more";
  s.frames(1);
  EXPECT_EQ(page(), c.turns ? 2 : 1);
  s.frames(60);
  EXPECT_EQ(page(), c.turns ? 2 : 1);
  if (!c.turns) {
    EXPECT_EQ(s.text_of("Text1"), text);
  }
}

const auto kPressA = [](Engine& e) { press_button(e, "XboxA"); };
const auto kPressSpace = [](Engine& e) { press_key(e, "Space"); };

INSTANTIATE_TEST_SUITE_P(
    Table, StoryTurn,
    ::testing::Values(TurnCase{"WhileTypingFinishesTheText", kEnglish, false, false, kPressA, 1, true, false, 1},
                      TurnCase{"TheNextPressTurns", kSpanish, false, false, kPressSpace, 2, true, true, 1},
                      TurnCase{"AfterTheTypingTurns", kEnglish, true, false, kPressSpace, 1, true, true, 1},
                      TurnCase{"HeldBLetsItTurnUnfinished", kEnglish, false, true, kPressA, 1, false, true, 1},
                      TurnCase{"MenuSkipsTheStoryAtOnce", kEnglish, false, false,
                               [](Engine& e) { press_button(e, "XboxMenu"); }, 1, false, false, 2},
                      TurnCase{"ReturnSkipsTheStoryAtOnce", kEnglish, false, false,
                               [](Engine& e) { press_key(e, "Return"); }, 1, false, false, 2},
                      // Nothing to type: a press turns at once instead of waiting for a text.
                      TurnCase{"NoTextTurnsAtOnce", kNoLanguage, false, false, kPressA, 1, false, true, 1}),
    [](const ::testing::TestParamInfo<TurnCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace torvund::testing
