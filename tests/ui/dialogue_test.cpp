// The mage who speaks, on the game's own test stage "npc_test": the hero walks right into the
// talk zone before Odran, the dialogue panel stops time, a press closes it and the mage blinks
// away. A crawler and a shuttle move in the stage so that "nothing moves" means something.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/npc_movement.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/game_settings.hpp"
#include "game_state/life_system.hpp"
#include "platform/input/input_devices.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/device_kind.hpp"
#include "tests/support/stage.hpp"
#include "ui/close_conversation.hpp"
#include "ui/my_effect_typewriter_text.hpp"

namespace torvund::testing {
namespace {

constexpr const char* kPanel = "NPCDialog(Clone)";

class DialogueStage : public Stage {
 public:
  explicit DialogueStage(DeviceKind device = DeviceKind::desktop) : Stage(TORVUND_CONTENT_DIR) {
    engine().service<Device>().set_kind(device);
    load("npc_test");
  }

  void hold_right(bool held) { set_axis(engine(), "XboxLeftStickHorizontal", held ? 1.0f : 0.0f); }
  // Walks right until a panel is open; the frames it took (-1: none within ten seconds).
  int walk_until_the_panel_opens() {
    hold_right(true);
    return frames_until([&] { return panels() > 0; });
  }
  int panels() const { return count(kPanel); }
  bool has(std::string_view name) const { return count(name) > 0; }
  float time_scale() const { return engine().time().time_scale(); }
  Vec3 where(std::string_view name) const { return object(name).position(); }
  // Frames until the panel takes a close (its first 50 frames refuse one).
  void wait_until_a_close_is_taken() { frames(50); }
};

TEST(Dialogue, WalkingIntoTheMageStopsTimeAndNothingMoves) {
  DialogueStage s;
  ASSERT_GT(s.walk_until_the_panel_opens(), 0);
  EXPECT_EQ(s.time_scale(), 0.0f);
  EXPECT_EQ(s.panels(), 1);
  EXPECT_EQ(s.object(kPanel).parent(), &s.object("Canvas")) << "the panel lives under the canvas";
  EXPECT_FALSE(s.has("DialogZone")) << "the trigger removes itself";
  EXPECT_EQ(s.on<NPCMovement>("NPC_mage").veces, 1) << "the zone spoke first; the mage has not";

  const std::vector<std::string> movers = {"Torvund_player", "Crawler", "Shuttle", "NPC_mage"};
  std::vector<Vec3> before;
  before.reserve(movers.size());
  for (const auto& m : movers) before.push_back(s.where(m));
  const float game_time = s.engine().time().time();
  const std::string mage_frame = s.on<SpriteRenderer>("NPC_mage").sprite.str();
  s.frames(1);
  const std::string typed_early = s.on<myEffectTypewriterText>("Speech").textShownOnScreen;
  // Held walking, a jump and a shot while the panel is up change nothing in the stage.
  press_button(s.engine(), "XboxX");
  s.frames(20);
  press_key(s.engine(), "Z");
  s.frames(280);
  for (std::size_t k = 0; k < movers.size(); ++k) {
    EXPECT_EQ(s.where(movers[k]).x, before[k].x) << movers[k];
    EXPECT_EQ(s.where(movers[k]).y, before[k].y) << movers[k];
  }
  EXPECT_EQ(s.engine().time().time(), game_time);
  EXPECT_EQ(s.on<SpriteRenderer>("NPC_mage").sprite.str(), mage_frame) << "the mage's breathing holds still too";
  EXPECT_EQ(s.count("PowerR1(Clone)"), 0) << "no shot cast";
  EXPECT_EQ(s.panels(), 1);
  EXPECT_EQ(s.time_scale(), 0.0f);
  // The words are typed while time stands still.
  const std::string typed = s.on<myEffectTypewriterText>("Speech").textShownOnScreen;
  EXPECT_GT(typed.size(), typed_early.size() + 50);
  EXPECT_TRUE(typed.starts_with("Alaric's apprentice")) << typed;
}

// A dying mage, or a mage whose talk the zone began, never opens a second panel.
struct SecondWalkIn {
  const char* name;
  bool zone;  // the talk zone before the mage is there (else only the mage's own contact)
};

class DialogueSecondWalkIn : public ::testing::TestWithParam<SecondWalkIn> {};

TEST_P(DialogueSecondWalkIn, OpensNoSecondPanel) {
  DialogueStage s;
  if (!GetParam().zone) s.object("DialogZone").set_active(false);
  ASSERT_GT(s.walk_until_the_panel_opens(), 0);
  EXPECT_EQ(s.on<NPCMovement>("NPC_mage").veces, GetParam().zone ? 1 : 0);
  s.wait_until_a_close_is_taken();
  press_button(s.engine(), "XboxA");
  int most = 0;
  for (int f = 0; f < 60; ++f) {
    // Still holding right, the hero walks into the blinking mage; and steps back and in again.
    if (f == 12) s.object("Torvund_player").set_position(s.where("NPC_mage") - Vec3{2.0f, 0.0f, 0.0f});
    s.frames(1);
    most = std::max(most, s.panels());
    if (s.has("NPC_mage") && s.panels() == 0) {
      EXPECT_EQ(s.time_scale(), 1.0f) << "frame " << f;
    }
  }
  EXPECT_EQ(most, 1);
  EXPECT_EQ(s.panels(), 0);
  EXPECT_FALSE(s.has("NPC_mage"));
  EXPECT_EQ(s.time_scale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, DialogueSecondWalkIn,
                         ::testing::Values(SecondWalkIn{"ZoneFirst", true}, SecondWalkIn{"MageAlone", false}),
                         [](const ::testing::TestParamInfo<SecondWalkIn>& p) { return std::string(p.param.name); });

TEST(Dialogue, ClosingRestoresTimeAndTheMageBlinksAndIsGone) {
  DialogueStage s;
  ASSERT_GT(s.walk_until_the_panel_opens(), 0);
  s.hold_right(false);
  s.frames(10);
  press_button(s.engine(), "XboxA");  // the jump that carried the hero in, or a hasty press
  s.frames(1);
  EXPECT_EQ(s.time_scale(), 0.0f) << "too early: the panel has not been read";
  s.frames(39);
  const float hero_y = s.where("Torvund_player").y;
  press_key(s.engine(), "Space");
  s.frames(1);
  EXPECT_EQ(s.time_scale(), 1.0f);
  EXPECT_EQ(s.plays(kPanel, "story_page"), 1);

  // Five blinks of 0.05 s on and 0.05 s off (three frames each), then gone at 0.5 s; the
  // panel goes 0.2 s after the close.
  std::string alphas;
  int mage_gone_at = -1, panel_gone_at = -1;
  for (int f = 1; f <= 40; ++f) {
    if (s.has("NPC_mage")) alphas += s.on<SpriteRenderer>("NPC_mage").color.a > 0.5f ? '1' : '0';
    s.frames(1);
    if (mage_gone_at < 0 && !s.has("NPC_mage")) mage_gone_at = f;
    if (panel_gone_at < 0 && s.panels() == 0) panel_gone_at = f;
  }
  EXPECT_EQ(alphas, "111000111000111000111000111000") << "seen from the close's frame on";
  EXPECT_EQ(mage_gone_at, 30);
  EXPECT_EQ(panel_gone_at, 12);
  EXPECT_EQ(s.time_scale(), 1.0f);
  EXPECT_NEAR(s.where("Torvund_player").y, hero_y, 0.01f) << "the close is not a jump";
}

TEST(Dialogue, PauseAsksWhileItIsOpenAreRefused) {
  DialogueStage s;
  ASSERT_GT(s.walk_until_the_panel_opens(), 0);
  s.hold_right(false);
  for (int k = 0; k < 3; ++k) {
    if (k == 0) press_key(s.engine(), "Return");
    if (k == 1) press_button(s.engine(), "XboxMenu");
    if (k == 2) press_button(s.engine(), std::string(kFocusLostButton));
    s.frames(5);
    EXPECT_FALSE(s.has("MenuPause(Clone)")) << k;
    EXPECT_EQ(s.time_scale(), 0.0f) << k;
  }
  s.wait_until_a_close_is_taken();
  press_button(s.engine(), "XboxA");
  s.frames(1);
  EXPECT_EQ(s.time_scale(), 1.0f);

  // Paused during the panel's last 0.2 s, the pause menu owns the presses: the panel does
  // not close a second time, so time stays stopped under the menu.
  press_key(s.engine(), "Return");
  s.frames(1);
  ASSERT_TRUE(s.has("MenuPause(Clone)"));
  ASSERT_EQ(s.panels(), 1) << "its removal waits for time to run";
  s.frames(60);
  press_button(s.engine(), "XboxA");
  s.frames(2);
  EXPECT_EQ(s.time_scale(), 0.0f);
  EXPECT_TRUE(s.has("MenuPause(Clone)"));
  EXPECT_EQ(s.plays(kPanel, "story_page"), 1);

  press_key(s.engine(), "Space");  // resume
  s.frames(30);
  EXPECT_EQ(s.time_scale(), 1.0f);
  EXPECT_FALSE(s.has("MenuPause(Clone)"));
  EXPECT_EQ(s.panels(), 0);
  EXPECT_FALSE(s.has("NPC_mage"));
}

TEST(Dialogue, AMenuStillLeavingKeepsThePanelShutUntilTheMageIsReached) {
  DialogueStage s;
  s.frames(2);
  press_key(s.engine(), "Return");
  s.frames(5);
  ASSERT_TRUE(s.has("MenuPause(Clone)"));
  press_key(s.engine(), "Space");  // resume: the menu copy stays 0.2 s
  s.frames(1);
  ASSERT_EQ(s.time_scale(), 1.0f);
  // Carried into the talk zone while the resumed menu is still there.
  s.object("Torvund_player").set_position(s.object("DialogZone").position() + Vec3{0.0f, -0.3f, 0.0f});
  s.frames(3);
  EXPECT_EQ(s.panels(), 0) << "the press that closes it would also reach the leaving menu";
  s.frames(20);
  EXPECT_FALSE(s.has("MenuPause(Clone)"));
  EXPECT_EQ(s.panels(), 0) << "standing in the zone is no new entry";
  // Walking on, the hero meets the mage himself.
  EXPECT_GT(s.walk_until_the_panel_opens(), 0);
  EXPECT_EQ(s.on<NPCMovement>("NPC_mage").veces, 0);
  EXPECT_EQ(s.time_scale(), 0.0f);
}

TEST(Dialogue, ALastLifeLostAsItOpensBringsTheGameOverOnlyAfterTheClose) {
  DialogueStage s;
  ASSERT_GT(s.walk_until_the_panel_opens(), 0);
  s.hold_right(false);
  s.on<LifeSystem>("Heart_Torvund").LostLife(3);  // a hit in the same step as the walk-in
  s.frames(600);
  EXPECT_FALSE(s.has("MenuGameOver(Clone)")) << "the game over waits in game time";
  EXPECT_EQ(s.time_scale(), 0.0f);

  press_button(s.engine(), "XboxA");
  int menu_at = -1;
  for (int f = 1; f <= 240 && menu_at < 0; ++f) {
    s.frames(1);
    if (s.has("MenuGameOver(Clone)")) menu_at = f;
  }
  EXPECT_NEAR(menu_at, 180, 2) << "three seconds after time runs again";
  EXPECT_EQ(s.panels(), 0);
  s.frames(60);
  const int continues = s.on<ControlGeneralJuego>("Control").ContinuesNum;
  press_key(s.engine(), "Space");  // continue
  s.frames(60);
  EXPECT_EQ(s.time_scale(), 1.0f);
  EXPECT_EQ(ControlGeneralJuego::ContinuesNum, continues - 1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  EXPECT_FALSE(s.has("MenuGameOver(Clone)"));
}

// The panel speaks the stored language and names the close button of the device.
struct PanelText {
  const char* name;
  int language;
  DeviceKind device;
  const char* speaker;
  const char* prompt;
  const char* words;
};

class DialoguePanelText : public ::testing::TestWithParam<PanelText> {};

TEST_P(DialoguePanelText, ShowsTheLanguageAndTheDevicesButton) {
  const PanelText& c = GetParam();
  DialogueStage s(c.device);
  write_setting(s.engine(), kLanguageSetting, c.language);
  ASSERT_GT(s.walk_until_the_panel_opens(), 0);
  s.frames(400);
  EXPECT_EQ(s.text_of("SpeakerName"), c.speaker);
  EXPECT_EQ(s.text_of("ClosePrompt"), c.prompt);
  EXPECT_TRUE(s.text_of("Line").starts_with(c.words)) << s.text_of("Line");
}

INSTANTIATE_TEST_SUITE_P(Table, DialoguePanelText,
                         ::testing::Values(PanelText{"EnglishDesktop", 0, DeviceKind::desktop, "Odran, the hermit",
                                                     "Enter: close", "Alaric's apprentice, at last!"},
                                           PanelText{"SpanishDesktop", 1, DeviceKind::desktop, "Odran, el ermitaño",
                                                     "Intro: cerrar", "¡Por fin, el aprendiz de Alaric!"},
                                           PanelText{"EnglishConsole", 0, DeviceKind::console, "Odran, the hermit",
                                                     "A: close", "Alaric's apprentice"},
                                           PanelText{"SpanishHandheld", 1, DeviceKind::handheld, "Odran, el ermitaño",
                                                     "A: cerrar", "¡Por fin"}),
                         [](const ::testing::TestParamInfo<PanelText>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace torvund::testing
