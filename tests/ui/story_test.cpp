// Story pages, typed text, the timed hand-over and the controls legend, frame by frame.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_state/game_settings.hpp"
#include "tests/ui/menu_fixture.hpp"
#include "ui/control_story.hpp"
#include "ui/my_effect_typewriter_text.hpp"
#include "ui/next_button_story.hpp"

namespace torvund::testing::menus {
namespace {

// Each test gets a content folder of its own, and the fixture keeps it until the stage made in the
// test body is gone.
class StoryPages : public ::testing::Test {
 protected:
  int page(const MenuStage& s) const { return s.on<ControlStory>("Story").i; }
  // Which of pictures 1..4 and blocks 1..5 are active, as "P.2.. B.2..." style flags.
  std::string shown(const MenuStage& s) const {
    // A flag is the block's own digit when find returns it and a dot when it is inactive, so page
    // 2 with block 5 still on reads ".2.. .2..5".
    std::string out;
    for (int k = 1; k <= 4; ++k) out += s.engine().find("Picture" + std::to_string(k)) ? std::to_string(k) : ".";
    out += " ";
    for (int k = 1; k <= 5; ++k) out += s.engine().find("Block" + std::to_string(k)) ? std::to_string(k) : ".";
    return out;
  }
  MenuFolder folder;
};

TEST_F(StoryPages, EachPressTurnsAPageTwoTenthsOfASecondLaterAndTheSixthLoadsTheNextScene) {
  MenuStage stage(folder, kStoryIndex);
  stage.frames(1);
  EXPECT_EQ(page(stage), 0);
  EXPECT_EQ(shown(stage), ".... ....5") << "blank, and the last block is never hidden";

  // A press in the blank two seconds is undone when the first page comes.
  stage.frames(28);
  // This press lands on frame 30 and turns the counter from 0 to 1 on frame 42, while the screen
  // is still blank. The first page then sets it to 1 again, so the count below starts from 1 and
  // not 2.
  press_button(stage.engine(), "XboxA");
  stage.frames(12);
  EXPECT_EQ(page(stage), 0) << "the press's frame and 11 more";
  stage.frames(1);
  EXPECT_EQ(page(stage), 1);
  stage.frames(79);  // frame 120: two seconds in
  EXPECT_EQ(page(stage), 1);
  stage.frames(1);
  EXPECT_EQ(shown(stage), "1... 1...5");

  // Presses at these frames (counted from here); two in a row turn two pages. Each turns
  // twelve frames (0.2 s) after its own.
  const std::vector<int> presses = {10, 11, 40, 70};
  // The turns fall on frames 22, 23, 52 and 82, which leaves page 5 by frame 90. The presses at 10
  // and 11 overlap, so this also shows that a second press neither cancels nor restarts the first
  // one's wait.
  for (int frame = 1; frame <= 90; ++frame) {
    if (std::find(presses.begin(), presses.end(), frame) != presses.end()) press_key(stage.engine(), "Space");
    stage.frames(1);
    int expected = 1;
    for (int p : presses) expected += p + 12 <= frame ? 1 : 0;
    // An assert, so that one late turn stops the test instead of failing on every frame after it.
    ASSERT_EQ(page(stage), expected) << "frame " << frame;
  }
  stage.frames(1);
  EXPECT_EQ(shown(stage), ".... ....5") << "page 5 is text alone";
  // Four presses in the loop and the one in the blank: that one sounded although its turn was
  // undone.
  EXPECT_EQ(stage.plays("FX", "jump"), 5);

  stage.frames(5);
  press_button(stage.engine(), "XboxA");
  // The press's frame and twelve more bring the counter to 6, and the load follows one frame
  // later, so the old scene is still the active one here.
  stage.frames(13);
  EXPECT_EQ(page(stage), 6);
  EXPECT_EQ(stage.index(), kStoryIndex);
  stage.frames(1);
  EXPECT_EQ(stage.index(), kStoryIndex + 1);
}

TEST_F(StoryPages, PagesTwoToFourShowTheirPictureAndBlockAlone) {
  MenuStage stage(folder, kStoryIndex);
  stage.frames(1);
  for (auto [i, expected] : std::vector<std::pair<int, std::string>>{
           {2, ".2.. .2..."}, {3, "..3. ..3.."}, {4, "...4 ...4."}, {5, ".... ....5"}, {9, ".... ....5"}}) {
    // Writing the counter directly reaches each page without waiting out the blank or the turn
    // delay. Page 9, past the end, looks like page 5 and loads nothing, as the index check after
    // the loop confirms.
    stage.on<ControlStory>("Story").i = i;
    stage.frames(1);
    // Nine characters cover the four pictures, the space and blocks 1 to 4. Block 5 is left out
    // because it stays on under the other pages too.
    EXPECT_EQ(shown(stage).substr(0, 9), expected.substr(0, 9)) << "page " << i;
  }
  EXPECT_EQ(stage.index(), kStoryIndex);
}

TEST_F(StoryPages, TheSkipWorksOnlyOnTheStoryRightAfterTheTitle) {
  struct Case {
    int scene;
    std::function<void(Engine&)> input;
    int after;
    int sounds;
  };
  // Where the scene after equals the scene before, the input must be ignored.
  const std::vector<Case> cases = {
      {kStoryIndex, [](Engine& e) { press_button(e, "XboxMenu"); }, kAfterStoryIndex, 1},
      {kStoryIndex, [](Engine& e) { press_key(e, "Return"); }, kAfterStoryIndex, 1},
      {kOtherStoryIndex, [](Engine& e) { press_button(e, "XboxMenu"); }, kOtherStoryIndex, 0},
      {kOtherStoryIndex, [](Engine& e) { press_key(e, "Return"); }, kOtherStoryIndex, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene));
    MenuStage stage(folder, c.scene);
    stage.frames(3);
    c.input(stage.engine());
    stage.frames(1);
    EXPECT_EQ(stage.index(), c.after) << "at once";
    if (c.after == c.scene) {
      // The story object can be looked up here because its scene is still loaded; MundoActual
      // holds that scene's build index.
      EXPECT_EQ(stage.on<NextButtonStory>("Story").MundoActual, c.scene);
      EXPECT_EQ(stage.plays("FX", "jump"), c.sounds);
      // Thirty frames outlast the twelve-frame turn delay, so a skip that was merely late would
      // show.
      stage.frames(30);
      EXPECT_EQ(stage.index(), c.scene);
    }
  }
}

class TypedText : public ::testing::Test {
 protected:
  myEffectTypewriterText& typer(const MenuStage& s) const { return s.on<myEffectTypewriterText>("Typer"); }
  // An inactive object is not found, so null means the icon is hidden.
  bool icon_shown(const MenuStage& s) const { return s.engine().find("Continue") != nullptr; }
  MenuFolder folder;
};

// The first n letters of a UTF-8 text.
std::string letters(const std::string& text, int n) {
  // Counts letters, not bytes: each round takes one lead byte and then its continuation bytes
  // (binary 10xxxxxx). Two letters of "año" are therefore three bytes. A count past the end gives
  // the whole text.
  std::size_t b = 0;
  for (int k = 0; k < n && b < text.size(); ++k) {
    ++b;
    while (b < text.size() && (static_cast<unsigned char>(text[b]) & 0xC0u) == 0x80u) ++b;
  }
  return text.substr(0, b);
}

// At 60 frames and 15 letters a second, n is the frame number divided by four, rounded down, and n
// - 1 letters show. Frame 156 gives n = 39 and 38 letters; the fortieth letter needs n = 41, on
// frame 164.
TEST_F(TypedText, AFortyLetterTextShowsThirtyNineAtFortyAndAllFromFortyOne) {
  for (auto [language, text] : std::vector<std::pair<int, std::string>>{{0, kFortyEnglish}, {1, kFortySpanish}}) {
    SCOPED_TRACE(language);
    MenuStage stage(folder, kTypingIndex);
    // Stored before the first frame runs, so the typer has the language from its start.
    write_setting(stage.engine(), kLanguageSetting, language);
    stage.frames(1);
    EXPECT_FALSE(icon_shown(stage)) << "hidden on the first frame";
    EXPECT_EQ(typer(stage).textShownOnScreen, "");
    stage.frames(7);  // n = 2 from frame 8
    EXPECT_EQ(typer(stage).textShownOnScreen, letters(text, 1));

    stage.frames(148);  // frame 156: n = 39
    EXPECT_EQ(typer(stage).textShownOnScreen, letters(text, 38));
    EXPECT_EQ(stage.text_of("Box"), letters(text, 37)) << "the box shows last frame's part";
    EXPECT_EQ(stage.text_of("Reached"), "38");
    EXPECT_EQ(stage.text_of("Length"), "40");
    EXPECT_EQ(stage.on<Text>("Reached").color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(icon_shown(stage));
    EXPECT_FALSE(typer(stage).skip);

    stage.frames(4);  // frame 160: n = 40
    EXPECT_EQ(typer(stage).textShownOnScreen, letters(text, 39));
    EXPECT_EQ(stage.text_of("Reached"), "39");
    // The counter turns from red to white when it reaches the length less one, the same frame that
    // brings the icon, although the last letter is still to come.
    EXPECT_EQ(stage.on<Text>("Reached").color, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(icon_shown(stage)) << "the typing reached the last letter";
    EXPECT_TRUE(typer(stage).skip);

    stage.frames(3);  // frame 163: still n = 40
    EXPECT_EQ(typer(stage).textShownOnScreen, letters(text, 39));
    stage.frames(1);  // frame 164: n = 41
    EXPECT_EQ(typer(stage).textShownOnScreen, text);
    EXPECT_EQ(stage.text_of("Box"), letters(text, 39));
    stage.frames(1);
    EXPECT_EQ(stage.text_of("Box"), text);
    stage.frames(200);
    EXPECT_EQ(stage.text_of("Box"), text);
    // The counter stays at 39 even with the whole text in the box.
    EXPECT_EQ(stage.text_of("Reached"), "39");
  }
}

TEST_F(TypedText, HoldingBShowsTheContinueIconAtOnceWithoutFinishingTheText) {
  MenuStage stage(folder, kTypingIndex);
  stage.frames(9);
  hold_button(stage.engine(), "XboxB", true);
  stage.frames(1);  // frame 10: n = 2
  EXPECT_TRUE(icon_shown(stage));
  EXPECT_TRUE(typer(stage).skip);
  EXPECT_EQ(typer(stage).textShownOnScreen, letters(kFortyEnglish, 1));
  // Frame 30 gives n = 7 and so six letters, the same as without the button.
  stage.frames(20);
  EXPECT_EQ(typer(stage).textShownOnScreen, letters(kFortyEnglish, 6)) << "typing goes on at its pace";
}

TEST_F(TypedText, ALanguageOtherThanEnglishOrSpanishTypesNothing) {
  MenuStage stage(folder, kTypingIndex);
  write_setting(stage.engine(), kLanguageSetting, 2);
  // Far beyond the 164 frames a forty-letter text takes; the box keeps the text the scene gave it.
  stage.frames(300);
  EXPECT_EQ(typer(stage).textShownOnScreen, "");
  EXPECT_EQ(stage.text_of("Box"), "scene box");
  EXPECT_FALSE(icon_shown(stage));
}

TEST_F(TypedText, GetWordsShowsOneLetterLessThanItsCount) {
  MenuStage stage(folder, kTypingIndex);
  myEffectTypewriterText& t = typer(stage);
  struct Case {
    const char* text;
    int count;
    const char* expected;
  };
  // Counts of one or less give nothing, and counts beyond the length plus one give the whole text.
  // "año" at 3 must keep both bytes of its second letter.
  for (const Case& c :
       {Case{"abc", -3, ""}, Case{"abc", 0, ""}, Case{"abc", 1, ""}, Case{"abc", 2, "a"}, Case{"abc", 3, "ab"},
        Case{"abc", 4, "abc"}, Case{"abc", 90, "abc"}, Case{"", 5, ""}, Case{"año", 3, "añ"}, Case{"año", 2, "a"}}) {
    EXPECT_EQ(t.GetWords(c.text, c.count), c.expected) << c.text << " at " << c.count;
  }
}

TEST(TimedHandOver, LoadsToBeContinuedTwoSecondsAfterTheScreenStarts) {
  MenuFolder folder;
  MenuStage stage(folder, kTimerIndex);
  // Two seconds are 120 frames, and the load shows on the frame after.
  stage.frames(120);
  EXPECT_EQ(stage.engine().scenes().active_name(), "timer");
  stage.frames(1);
  EXPECT_EQ(stage.engine().scenes().active_name(), "tobecontinued");
}

TEST(ControlsLegend, ShowsTheLegendsOfTheDeviceKind) {
  MenuFolder folder;
  struct Case {
    DeviceKind device;
    bool pad_placed;
    bool keys_placed;
    bool pad_shown;
    bool keys_shown;
  };
  // The desktop and console rows start from a placement that differs from the result, so the
  // screen itself must switch the legends. The two handheld rows mirror each other and must stay
  // as placed.
  for (const Case& c :
       {Case{DeviceKind::desktop, false, false, true, true}, Case{DeviceKind::console, false, true, true, false},
        Case{DeviceKind::handheld, true, false, true, false}, Case{DeviceKind::handheld, false, true, false, true}}) {
    SCOPED_TRACE(std::string(device_kind_name(c.device)));
    MenuStage stage(folder, kControlsIndex, c.device);
    stage.object("PadLegend").set_active(c.pad_placed);
    stage.object("KeyLegend").set_active(c.keys_placed);
    stage.frames(2);
    EXPECT_EQ(stage.engine().find("PadLegend") != nullptr, c.pad_shown);
    EXPECT_EQ(stage.engine().find("KeyLegend") != nullptr, c.keys_shown);
  }
}

TEST(ControlsLegend, BOrEscapeReturnsToTheTitle) {
  MenuFolder folder;
  for (const auto& input : std::vector<std::function<void(Engine&)>>{[](Engine& e) { press_button(e, "XboxB"); },
                                                                     [](Engine& e) { press_key(e, "Escape"); }}) {
    // A new stage for each input, since the first one leaves the legend scene.
    MenuStage stage(folder, kControlsIndex, DeviceKind::handheld);
    stage.frames(2);
    input(stage.engine());
    stage.frames(1);
    EXPECT_EQ(stage.engine().scenes().active_name(), "open_title_01");
    EXPECT_EQ(stage.plays("FX", "coin"), 1);
  }
}

}  // namespace
}  // namespace torvund::testing::menus
