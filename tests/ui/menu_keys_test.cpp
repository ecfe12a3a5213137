// Every menu, panel and dialogue of the game answers the same keys to choose and to go back,
// on the keyboard, a pad and the touch screen: the keys go in through the input devices and
// the game's own bindings, as a player's do, so a menu that stops answering one fails here.

#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/fade_in.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/game_settings.hpp"
#include "game_state/life_system.hpp"
#include "platform/input/input_devices.hpp"
#include "platform/input/key_names.hpp"
#include "platform/input/pad_names.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"
#include "ui/control_story.hpp"
#include "ui/control_victory_screen.hpp"
#include "ui/my_effect_typewriter_text.hpp"
#include "ui/rebind_controls.hpp"

namespace torvund::testing {
namespace {

enum class Menu { title, options, controls, pause, game_over, tally, boss_panel, dialogue, story };
enum class Act { choose, back };

const char* menu_name(Menu m) {
  switch (m) {
    case Menu::title: return "title";
    case Menu::options: return "options";
    case Menu::controls: return "controls";
    case Menu::pause: return "pause";
    case Menu::game_over: return "game_over";
    case Menu::tally: return "tally";
    case Menu::boss_panel: return "boss_panel";
    case Menu::dialogue: return "dialogue";
    case Menu::story: return "story";
  }
  return "?";
}

const char* device_name(InputDevice d) {
  switch (d) {
    case InputDevice::keyboard: return "keyboard";
    case InputDevice::pad: return "pad";
    case InputDevice::touch: return "touch";
  }
  return "?";
}

struct Control {
  InputDevice device;
  const char* name;  // a key, a pad button or a touch button
};

// What every menu answers.
const std::vector<Control> kChoose = {{InputDevice::keyboard, "Return"},
                                      {InputDevice::keyboard, "Space"},
                                      {InputDevice::keyboard, "Z"},
                                      {InputDevice::pad, "A"},
                                      {InputDevice::touch, "A"}};
const std::vector<Control> kBack = {{InputDevice::keyboard, "Escape"},
                                    {InputDevice::keyboard, "X"},
                                    {InputDevice::keyboard, "Backspace"},
                                    {InputDevice::pad, "B"},
                                    {InputDevice::touch, "B"}};

struct MenuKeyCase {
  Menu menu;
  Act act;
  Control control;
  friend std::ostream& operator<<(std::ostream& o, const MenuKeyCase& c) {
    return o << menu_name(c.menu) << (c.act == Act::choose ? "_choose_" : "_back_") << device_name(c.control.device)
             << "_" << c.control.name;
  }
};

// Menu by menu, what it answers. The title has no way back (Escape there ends the program on a
// desktop); the story pages turn with every choose key but Enter, which on the opening story
// skips it whole.
std::vector<MenuKeyCase> all_cases() {
  struct Row {
    Menu menu;
    bool back;
  };
  const Row rows[] = {{Menu::title, false},      {Menu::options, true},    {Menu::controls, true},
                      {Menu::pause, true},       {Menu::game_over, false}, {Menu::tally, false},
                      {Menu::boss_panel, false}, {Menu::dialogue, false},  {Menu::story, false}};
  std::vector<MenuKeyCase> out;
  for (const Row& r : rows) {
    for (const Control& c : kChoose) {
      if (r.menu == Menu::story && std::string(c.name) == "Return") continue;
      out.push_back({r.menu, Act::choose, c});
    }
    if (!r.back) continue;
    for (const Control& c : kBack) out.push_back({r.menu, Act::back, c});
  }
  return out;
}

constexpr PadId kPad = 5;

// The game on its own content, the player's folder empty, keys through the input devices.
class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    stage_ = std::make_unique<Stage>(TempContent::game_content());
    e().set_user_folder(player_.root());
    devices().connect_pad(kPad);
  }
  Engine& e() { return stage_->engine(); }
  Stage& st() { return *stage_; }
  InputDevices& devices() { return e().service<InputDevices>(); }

  // A frame as the windowed loop runs it.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      devices().update(e().input());
      st().frames(1);
      devices().after_frame(e().input());
    }
  }
  template <class Done>
  bool frames_until(Done done, int limit) {
    for (int i = 0; i < limit; ++i) {
      frame();
      if (done()) return true;
    }
    return false;
  }
  void hold(const Control& c, bool down) {
    switch (c.device) {
      case InputDevice::keyboard: devices().key_changed(*key_named(c.name), down); break;
      case InputDevice::pad: devices().pad_button_changed(kPad, *pad_button_named(c.name), down); break;
      case InputDevice::touch: {
        const TouchLayout& layout = devices().bindings().touch;
        const Vec2 at = layout.buttons[static_cast<std::size_t>(layout.button_index(c.name))].rect.center();
        devices().finger(down ? InputDevices::Finger::down : InputDevices::Finger::up, 1, 1, at);
        break;
      }
    }
  }
  // Down for one frame, then up.
  void press(const Control& c) {
    hold(c, true);
    frame();
    hold(c, false);
  }
  float time_scale() { return e().time().time_scale(); }
  void in_stage() {
    st().load("npc_test");
    frame(2);
  }
  void place_under_canvas(const char* name) {
    ASSERT_NE(e().instantiate_under(st().prefab(name), &st().object("Canvas")), nullptr);
  }

  // Puts the menu on screen, ready for input.
  void open(Menu m) {
    switch (m) {
      case Menu::title:
        st().load("open_title_01");
        frame(2);
        ControlGeneralJuego::MyScore = 70;
        break;
      case Menu::options:
        st().load("options");
        frame(2);
        break;
      case Menu::controls:
        st().load("controls");
        frame(2);
        break;
      case Menu::pause:
        in_stage();
        press_key(e(), "Return");
        frame(2);
        ASSERT_EQ(st().count("MenuPause(Clone)"), 1);
        break;
      case Menu::game_over:
        in_stage();
        LifeSystem::lifeNumbers = 0;
        ASSERT_TRUE(frames_until([&] { return st().count("MenuGameOver(Clone)") == 1; }, 400));
        frame(2);
        break;
      case Menu::tally:
        in_stage();
        ASSERT_TRUE(frames_until([&] { return st().on<FadeIn>("FadeInScreen").fadeValue == 0.0f; }, 600));
        place_under_canvas("PantallaVictoria 1");
        frame(2);
        break;
      case Menu::boss_panel:
      case Menu::dialogue:
        in_stage();
        place_under_canvas(m == Menu::boss_panel ? "BossPanel1" : "NPCDialog");
        e().time().set_time_scale(0.0f);
        frame(60);  // past the dialogue's guard against a press carried over from play
        break;
      case Menu::story:
        st().load("story_hills");
        ASSERT_TRUE(frames_until([&] { return st().on<ControlStory>("StoryControl").i == 1; }, 300));
        // A press on a page still typing shows its whole text; the page turns on one typed out.
        ASSERT_TRUE(frames_until([&] { return !st().on<myEffectTypewriterText>("storyContainer1").Typing(); }, 1200));
        break;
    }
  }

  // Whether the menu did what the press asks, within a few frames (a scene change within 2.5 s).
  bool answered(Menu m, Act act) {
    const auto scene_becomes = [&](const char* name) {
      return frames_until([&] { return e().scenes().active_name() == name; }, 160);
    };
    switch (m) {
      case Menu::title: return ControlGeneralJuego::MyScore == 0;  // a new game started
      case Menu::options:
        if (act == Act::back) return scene_becomes("controls");
        return read_setting(e(), kGenderSetting) == 1;  // the first entry toggled
      case Menu::controls:
        if (act == Act::back) return scene_becomes("open_title_01");
        return st().on<RebindControls>("Legend").waiting;
      case Menu::pause:
      case Menu::game_over:
      case Menu::boss_panel:
      case Menu::dialogue: return time_scale() == 1.0f;
      case Menu::tally: return st().on<ControlVictoryScreen>("PantallaVictoria 1(Clone)").accepted();
      case Menu::story: return frames_until([&] { return st().on<ControlStory>("StoryControl").i == 2; }, 30);
    }
    return false;
  }

  TempContent player_;
  std::unique_ptr<Stage> stage_;
};

class MenuKeys : public MenuFixture, public ::testing::WithParamInterface<MenuKeyCase> {};

TEST_P(MenuKeys, TheMenuAnswers) {
  const MenuKeyCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(open(c.menu));
  press(c.control);
  EXPECT_TRUE(answered(c.menu, c.act));
}

INSTANTIATE_TEST_SUITE_P(EveryMenu, MenuKeys, ::testing::ValuesIn(all_cases()), [](const auto& c) {
  std::ostringstream name;
  name << c.param;
  return name.str();
});

// A prompt names what the player presses on the device in use, and follows a change of device.
struct PromptCase {
  const char* name;
  friend std::ostream& operator<<(std::ostream& o, const PromptCase& c) { return o << c.name; }
  Menu menu;
  const char* prompt;  // the object showing it
  const char* keyboard;
  const char* pad;
  const char* touch;
};

class MenuPromptTable : public MenuFixture, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(MenuPromptTable, NamesTheKeyOfTheDeviceInUse) {
  const PromptCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(open(c.menu));
  EXPECT_EQ(st().text_of(c.prompt), c.keyboard) << "a desktop starts on the keyboard";
  press({InputDevice::pad, "Y"});
  frame();
  EXPECT_EQ(st().text_of(c.prompt), c.pad);
  press({InputDevice::touch, "Y"});
  frame();
  EXPECT_EQ(st().text_of(c.prompt), c.touch);
  press({InputDevice::keyboard, "DownArrow"});
  frame();
  EXPECT_EQ(st().text_of(c.prompt), c.keyboard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuPromptTable,
    ::testing::Values(PromptCase{"options_way_to_the_controls", Menu::options, "ControlsHint", "Esc: controls and keys",
                                 "B: controls and keys", "B: controls and keys"},
                      PromptCase{"tally", Menu::tally, "Legend_PressButton", "Press Enter to continue",
                                 "Press A to continue", "Press A to continue"},
                      PromptCase{"boss_panel", Menu::boss_panel, "FightPrompt", "Enter: fight", "A: fight", "A: fight"},
                      PromptCase{"dialogue", Menu::dialogue, "ClosePrompt", "Enter: close", "A: close", "A: close"}),
    [](const auto& c) { return std::string(c.param.name); });

// The key that opens a menu, or a jump held as one opens, does not also answer it: each waits
// for its release, and a new press does.
class MenuKeysHeld : public MenuFixture {};

TEST_F(MenuKeysHeld, AJumpHeldAsTheGameOverMenuOpensDoesNotContinue) {
  in_stage();
  const Control jump{InputDevice::keyboard, "Z"};
  hold(jump, true);
  LifeSystem::lifeNumbers = 0;
  ASSERT_TRUE(frames_until([&] { return st().count("MenuGameOver(Clone)") == 1; }, 400));
  frame(80);
  EXPECT_EQ(time_scale(), 0.0f) << "the held jump chose nothing";
  hold(jump, false);
  frame();
  press(jump);
  frame();
  EXPECT_EQ(time_scale(), 1.0f) << "a new press continues";
}

TEST_F(MenuKeysHeld, TheEnterThatPausesDoesNotResumeAndAJumpAfterResumingDoesNotPauseAgain) {
  in_stage();
  const Control enter{InputDevice::keyboard, "Return"};
  hold(enter, true);
  frame(30);
  ASSERT_EQ(st().count("MenuPause(Clone)"), 1);
  EXPECT_EQ(time_scale(), 0.0f);
  hold(enter, false);
  frame();
  press({InputDevice::pad, "A"});
  frame();
  ASSERT_EQ(time_scale(), 1.0f);
  press({InputDevice::pad, "A"});  // the jump of the first frame back in play
  frame();
  EXPECT_EQ(time_scale(), 1.0f) << "a jump is no pause";
  frame(20);
  EXPECT_EQ(st().count("MenuPause(Clone)"), 0);
}

}  // namespace
}  // namespace torvund::testing
