// The story scenes between chapters, as the game ships them: each types its pages in the
// stored language, names the button that turns them, and after its fifth page loads the next
// scene of the build order (the ending story: the credits).
#include <string>

#include <gtest/gtest.h>

#include "game_state/game_settings.hpp"
#include "tests/game_state/game_state_fixture.hpp"
#include "ui/control_story.hpp"
#include "ui/my_effect_typewriter_text.hpp"
#include "ui/text_file.hpp"

namespace torvund::testing {
namespace {

using game_state::GameStage;

struct StoryCase {
  const char* name;
  const char* scene;
  int language;
  const char* turn_prompt;
  const char* then;  // the scene after the last page, when it is fixed by name; else the next index
};

class StoryScene : public ::testing::TestWithParam<StoryCase> {};

TEST_P(StoryScene, TypesEveryPageThenMovesOn) {
  const StoryCase& c = GetParam();
  GameStage s(TORVUND_CONTENT_DIR);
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
    const auto& typer = s.on<myEffectTypewriterText>(block);
    const std::string& text = (c.language == kEnglish ? typer.txt1 : typer.txt2).text(s.engine());
    ASSERT_GT(text.size(), 20u);
    s.frames(4 * static_cast<int>(text.size()) + 8);  // 15 letters a second, and a frame of the box behind
    EXPECT_EQ(s.text_of("Text" + std::to_string(page)), text);
    EXPECT_EQ(s.text_of("Continue" + std::to_string(page)), c.turn_prompt);
    game_state::press_button(s.engine(), "XboxA");
    s.frames(14);  // the turn 0.2 s after the press, shown in the frame after
  }
  if (*c.then) {
    EXPECT_EQ(s.engine().scenes().active_name(), c.then);
  } else {
    EXPECT_EQ(s.engine().scenes().active_index(), index + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StoryScene,
                         ::testing::Values(StoryCase{"HillsEnglish", "story_hills", 0, "Space / A", ""},
                                           StoryCase{"HillsSpanish", "story_hills", 1, "Espacio / A", ""},
                                           StoryCase{"EndingEnglish", "story_ending", 0, "Space / A", "credits"},
                                           StoryCase{"EndingSpanish", "story_ending", 1, "Espacio / A", "credits"}),
                         [](const ::testing::TestParamInfo<StoryCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace torvund::testing
