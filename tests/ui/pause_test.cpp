// The pause trigger and the pause menu on a small stage with the game's "MenuPause" template:
// when it opens (and when not), the menu's own frame counter, resume and quit, its texts, and
// the automatic pause on focus loss and pad removal with the player's switch to turn it off.

#include "ui/pause.hpp"

#include <string>
#include <vector>

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "platform/backend/sdl_input.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_devices.hpp"
#include "tests/ui/screens_fixture.hpp"
#include "ui/menu_pausa.hpp"

namespace torvund::testing::screens {
namespace {

constexpr const char* kMenu = "MenuPause(Clone)";

class PauseTest : public ::testing::Test {
 protected:
  PauseTest() { st.frames(1); }
  Engine& e() { return st.engine(); }
  MenuPausa& menu() { return st.on<MenuPausa>(kMenu); }
  // Opens the menu with Return and runs its first frame.
  void open() {
    press_key(e(), "Return");
    st.frames(1);
    ASSERT_EQ(st.count(kMenu), 1);
    st.frames(1);
  }
  ScreensStage st;
};

struct OpenCase {
  const char* name;
  friend std::ostream& operator<<(std::ostream& o, const OpenCase& c) { return o << c.name; }
  const char* key;     // a key pressed, or null
  const char* button;  // a named button pressed, or null
  float time_scale;
  bool dead;
  bool victory_panel;
  int no_auto_pause;  // the player's switch; -1 leaves it unset
  bool opens;
};

class PauseOpening : public ::testing::TestWithParam<OpenCase> {};

TEST_P(PauseOpening, OpensOnlyAtFullSpeedWithTheHeroAliveAndNoVictoryPanel) {
  const OpenCase& c = GetParam();
  ScreensStage st;
  st.frames(1);
  Engine& e = st.engine();
  if (c.no_auto_pause >= 0) st.settings().set_int(kNoAutoPauseSetting.key, c.no_auto_pause);
  if (c.dead) {
    LifeSystem::lifeNumbers = 0;
    st.frames(1);
    ASSERT_TRUE(st.lives().Dead);
  }
  if (c.victory_panel) e.world().create("PantallaVictoria 1(Clone)");
  e.time().set_time_scale(c.time_scale);

  if (c.key != nullptr) press_key(e, c.key);
  if (c.button != nullptr) press_button(e, c.button);
  st.frames(1);

  EXPECT_EQ(st.count(kMenu), c.opens ? 1 : 0);
  EXPECT_EQ(st.plays("PauseControl", "screen_pause"), c.opens ? 1 : 0);
  if (c.opens) {
    EXPECT_EQ(st.time_scale(), 0.0f);
    EXPECT_EQ(st.object(kMenu).parent(), &st.object("Canvas"));
  } else {
    EXPECT_EQ(st.time_scale(), c.time_scale);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseOpening,
    ::testing::Values(OpenCase{"Return", "Return", nullptr, 1.0f, false, false, -1, true},
                      OpenCase{"XboxMenu", nullptr, "XboxMenu", 1.0f, false, false, -1, true},
                      OpenCase{"NoInput", nullptr, nullptr, 1.0f, false, false, -1, false},
                      OpenCase{"OtherButton", nullptr, "XboxA", 1.0f, false, false, -1, false},
                      OpenCase{"SlowedTime", "Return", nullptr, 0.5f, false, false, -1, false},
                      OpenCase{"AlmostFullSpeed", nullptr, "XboxMenu", 0.99f, false, false, -1, false},
                      OpenCase{"StoppedTime", "Return", nullptr, 0.0f, false, false, -1, false},
                      OpenCase{"VictoryPanel", nullptr, "XboxMenu", 1.0f, false, true, -1, false},
                      OpenCase{"VictoryPanelReturn", "Return", nullptr, 1.0f, false, true, -1, false},
                      OpenCase{"Dead", "Return", nullptr, 1.0f, true, false, -1, false},
                      // The automatic pause: the same conditions, and the player's switch.
                      OpenCase{"FocusLost", nullptr, "FocusLost", 1.0f, false, false, -1, true},
                      OpenCase{"FirstPadRemoved", nullptr, "PadRemoved", 1.0f, false, false, -1, true},
                      OpenCase{"SecondPadRemoved", nullptr, "PadRemoved2", 1.0f, false, false, -1, false},
                      OpenCase{"FocusLostSlowedTime", nullptr, "FocusLost", 0.5f, false, false, -1, false},
                      OpenCase{"FocusLostStoppedTime", nullptr, "FocusLost", 0.0f, false, false, -1, false},
                      OpenCase{"FocusLostVictoryPanel", nullptr, "FocusLost", 1.0f, false, true, -1, false},
                      OpenCase{"FocusLostDead", nullptr, "FocusLost", 1.0f, true, false, -1, false},
                      OpenCase{"FocusLostSwitchedOff", nullptr, "FocusLost", 1.0f, false, false, 1, false},
                      OpenCase{"PadRemovedSwitchedOff", nullptr, "PadRemoved", 1.0f, false, false, 1, false},
                      OpenCase{"FocusLostSwitchAtZero", nullptr, "FocusLost", 1.0f, false, false, 0, true},
                      OpenCase{"ReturnWithSwitchOff", "Return", nullptr, 1.0f, false, false, 1, true}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The devices' own notice, end to end: a window event through InputDevices into the engine.
TEST_F(PauseTest, WindowLosingFocusOpensTheMenuThroughTheInputDevices) {
  InputDevices devices(Bindings{});
  SdlInput sdl(devices);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  sdl.handle(lost);
  devices.update(e().input());
  st.frames(1);
  EXPECT_EQ(st.count(kMenu), 1);
  EXPECT_EQ(st.time_scale(), 0.0f);
}

TEST_F(PauseTest, MenuTakesItsLayoutFromTheCanvasNotItsWorldPlace) {
  st.object("Canvas").set_position({40.0f, -25.0f, 3.0f});
  press_button(e(), "XboxMenu");
  st.frames(1);
  SceneObject& m = st.object(kMenu);
  EXPECT_EQ(m.parent(), &st.object("Canvas"));
  EXPECT_EQ(m.local_position(), (Vec3{0.0f, 0.0f, 0.0f}));
}

TEST_F(PauseTest, PressWhileTheMenuIsOpenDoesNotOpenASecond) {
  open();
  for (int i = 0; i < 3; ++i) {
    press_key(e(), "Return");
    st.frames(1);
  }
  EXPECT_EQ(st.count(kMenu), 1);
  EXPECT_EQ(st.time_scale(), 0.0f);
}

// The stick held down moves once at the menu's first frame and then every 50 frames, however
// long the frames are; the selection stays clamped to the last entry and each move sounds.
TEST_F(PauseTest, HeldStickRepeatsEveryFiftyFramesWhateverTheFrameTime) {
  for (const double seconds : {1.0 / 60.0, 1.0 / 20.0, 1.0 / 240.0}) {
    SCOPED_TRACE(seconds);
    ScreensStage s;
    s.frames(1);
    press_key(s.engine(), "Return");
    s.frames(1);
    set_axis(s.engine(), "XboxLeftStickVertical", -1.0f);
    std::vector<int> moves;
    int heard = 0;
    for (int f = 1; f <= 160; ++f) {
      s.frames(1, seconds);
      const int now = s.plays(kMenu, "screen_select");
      if (now != heard) moves.push_back(f);
      heard = now;
    }
    EXPECT_EQ(moves, (std::vector<int>{1, 51, 101, 151}));
    EXPECT_EQ(s.on<MenuPausa>(kMenu).selectedIndex, 1);
    EXPECT_EQ(s.time_scale(), 0.0f);
  }
}

TEST_F(PauseTest, CursorFollowsTheSelectionOneFrameLate) {
  open();
  SceneObject& cursor = st.object("Cursor");
  EXPECT_EQ(cursor.local_position(), (Vec3{-110.0f, 0.0f, 0.0f})) << "the first frame uses the initial 0";
  st.frames(1);
  EXPECT_EQ(cursor.local_position(), (Vec3{-110.0f, 10.0f, 0.0f}));
  press_key(e(), "DownArrow");
  st.frames(1);
  EXPECT_EQ(menu().selectedIndex, 1);
  EXPECT_EQ(cursor.local_position().y, 10.0f);
  st.frames(1);
  EXPECT_EQ(cursor.local_position().y, -21.0f);
  press_key(e(), "UpArrow");
  st.frames(1);
  EXPECT_EQ(menu().selectedIndex, 1) << "within 50 frames of the last move";
}

// Resuming restores time at once; the copy stays, still answering, for 0.2 s. The same press
// is not a new pause request, even for a trigger made after the menu (the menu answers after
// every trigger has looked).
TEST_F(PauseTest, ResumeRestoresTimeAndRemovesTheMenuAfterATenthOfASecondTwice) {
  open();
  SceneObject& late = st.engine().world().create("LateTrigger");
  late.add<Pause>().menupausa = st.prefab("MenuPause");
  st.frames(1);

  press_button(e(), "XboxMenu");
  st.frames(1);
  EXPECT_EQ(st.time_scale(), 1.0f);
  EXPECT_EQ(st.count(kMenu), 1);
  EXPECT_EQ(st.plays(kMenu, "screen_confirm"), 1);
  st.frames(11);
  EXPECT_EQ(st.count(kMenu), 1) << "0.2 s not reached";
  st.frames(1);
  EXPECT_EQ(st.count(kMenu), 0);
  EXPECT_EQ(st.time_scale(), 1.0f);

  press_key(e(), "Return");
  st.frames(1);
  EXPECT_EQ(st.count(kMenu), 1) << "the stage pauses again afterwards";
}

TEST_F(PauseTest, SpaceResumesToo) {
  open();
  press_key(e(), "Space");
  st.frames(1);
  EXPECT_EQ(st.time_scale(), 1.0f);
}

TEST_F(PauseTest, QuitLoadsTheTitleWithTimeRunning) {
  ControlGeneralJuego::MyScore = 4321;
  ControlGeneralJuego::ContinuesNum = 1;
  LifeSystem::lifeNumbers = 2;
  open();
  press_key(e(), "DownArrow");
  st.frames(1);
  press_key(e(), "Space");
  st.frames(1);
  EXPECT_EQ(st.scene(), "open_title_01");
  EXPECT_EQ(st.time_scale(), 1.0f);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 4321) << "quitting leaves the game-wide state alone";
  EXPECT_EQ(ControlGeneralJuego::ContinuesNum, 1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 2);
}

TEST(PauseTexts, ByTheStoredLanguage) {
  struct Case {
    int language;
    const char* title;
    const char* resume;
    const char* quit;
  };
  for (const Case c : {Case{0, "Pause", "Resume", "Quit"}, Case{1, "Pausa", "Continuar", "Salir"},
                       Case{2, "t", "r", "q"}, Case{-1, "t", "r", "q"}}) {
    SCOPED_TRACE(c.language);
    ScreensStage st;
    st.settings().set_int("Language", c.language);
    st.frames(1);
    press_key(st.engine(), "Return");
    st.frames(1);
    // What the template shows, marked, so that a language that keeps it can be told apart.
    st.on<Text>("Title").text = "t";
    st.on<Text>("Resume").text = "r";
    st.on<Text>("Quit").text = "q";
    st.frames(1);
    EXPECT_EQ(st.on<MenuPausa>(kMenu).lang_number, c.language);
    EXPECT_EQ(st.text_of("Title"), c.title);
    EXPECT_EQ(st.text_of("Resume"), c.resume);
    EXPECT_EQ(st.text_of("Quit"), c.quit);
  }
}

}  // namespace
}  // namespace torvund::testing::screens
