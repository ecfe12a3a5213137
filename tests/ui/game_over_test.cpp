// The game-over menu as the life system opens it on a stage with the game's "MenuGameOver"
// template: time stopped and the player back at the checkpoint, continue with and without
// continues, a second hero and a boss fight, quit, the input delay, texts and languages, and
// the motorcycle rider.

#include <string>

#include <gtest/gtest.h>

#include "hero/moto_player.hpp"
#include "hero/platformer_character_2d_2.hpp"
#include "platform/physics/body.hpp"
#include "tests/ui/screens_fixture.hpp"
#include "ui/menu_game_over.hpp"

namespace torvund::testing::screens {
namespace {

// The suffix marks the copy spawned from the template, and the tests find, count and listen to the
// menu under this full name.
constexpr const char* kMenu = "MenuGameOver(Clone)";
// It shares its height with the spot where die leaves the player, so a return to the checkpoint
// shows as x going from 6 back to 0.
const Vec3 kCheckpoint{0.0f, -0.9f, 0.0f};

// The player fell to death far from the checkpoint: lives gone, remains placed, body frozen.
// Runs until the life system has opened the menu and the menu has had its first frame.
void die(ScreensStage& st, const char* player = "Torvund_player") {
  SceneObject& p = st.object(player);
  p.set_position({6.0f, -0.9f, 0.0f});
  p.get<Body>()->set_constraints(Body::freeze_all);
  // The rider carries no PlatformerCharacter2D, so for it this step is skipped and its own veces
  // is left to the game code.
  if (auto* hero = p.get<PlatformerCharacter2D>()) hero->veces = 0.0f;
  LifeSystem::lifeNumbers = 0;
  // The bound of 240 frames turns a menu that fails to open into a failed assertion instead of an
  // endless loop. A menu left over from an earlier game over would end the loop at once, so
  // callers that die twice let the old one go first.
  for (int f = 0; f < 240 && st.count(kMenu) == 0; ++f) st.frames(1);
  // A fatal assertion leaves just this helper, not the test that called it, so the caller carries
  // on after a failure here.
  ASSERT_EQ(st.count(kMenu), 1);
  // This is menu frame 1. A key pressed right after die is therefore read on menu frame 2, which
  // the input delay test counts from.
  st.frames(1);
}

// Shared stage for the tests without parameters. The constructor runs one frame, so the scene has
// been through a frame before a test changes state or kills the player.
class GameOverTest : public ::testing::Test {
 protected:
  GameOverTest() { st.frames(1); }
  Engine& e() { return st.engine(); }
  MenuGameOver& menu() { return st.on<MenuGameOver>(kMenu); }
  PlatformerCharacter2D& hero() { return st.on<PlatformerCharacter2D>("Torvund_player"); }
  // The stored counter goes up by one for an accepted continue; a refused continue or a quit
  // leaves it as it was.
  int continues_used() { return st.settings().get_int("mismuertes"); }
  ScreensStage st;
};

TEST_F(GameOverTest, OpensWithTimeStoppedThePlayerAtTheCheckpointAndTheCountAFrameLate) {
  // The stage's own checkpoint has to agree with the constant, or the position check after die
  // would compare against the wrong place. It is stored as a Vec2, so z is left out.
  ASSERT_EQ(st.control().Checkpoint, (Vec2{kCheckpoint.x, kCheckpoint.y}));
  die(st);
  EXPECT_EQ(st.time_scale(), 0.0f);
  EXPECT_EQ(st.object("Torvund_player").position(), kCheckpoint);
  EXPECT_EQ(st.object(kMenu).parent(), &st.object("Canvas"));
  EXPECT_EQ(st.text_of("Title"), "HERE LIES TORVUND");
  EXPECT_EQ(st.text_of("Continue"), "Continues ") << "the count is shown a frame late";
  // Frames still drive the menu while the time scale is 0, which is why the count can appear
  // although game time stands still.
  st.frames(1);
  EXPECT_EQ(st.text_of("Continue"), "Continues 3");
  EXPECT_EQ(st.text_of("Quit"), "Quit");
  EXPECT_EQ(st.object("Cursor").local_position(), (Vec3{-150.0f, 10.0f, 0.0f}));
}

struct ContinueCase {
  const char* name;
  // GoogleTest prints a parameter through this operator, so a failure names the case instead of
  // dumping its bytes.
  friend std::ostream& operator<<(std::ostream& o, const ContinueCase& c) { return o << c.name; }
  int continues;
  bool second_hero;
  bool boss_battle;
};

class GameOverContinue : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(GameOverContinue, SpendsAContinueOrRefusesWithoutOne) {
  const ContinueCase& c = GetParam();
  ScreensStage st;
  st.frames(1);
  Engine& e = st.engine();
  ControlGeneralJuego::ContinuesNum = c.continues;
  // Set beforehand so that both outcomes can be told apart: a continue clears the flag, a refusal
  // leaves it true.
  ControlGeneralJuego::secretFloor = true;
  PlatformerCharacter2D2* second = nullptr;
  if (c.second_hero) {
    // Fallen to its death: remains placed, frozen where it fell.
    SceneObject& o = e.world().create("Torvund_player2(Clone)");
    o.add<Body>().set_constraints(Body::freeze_all);
    second = &o.add<PlatformerCharacter2D2>();
    ControlGeneralJuego::P2_activated = true;
  }
  // Boss music and camera are switched on before the death, because a continue has to bring back
  // the theme that belongs to the fight rather than the world theme.
  if (c.boss_battle) {
    st.music().PlayBossMusic();
    st.camera().SwitchCamBoss();
  }
  die(st);
  // The death theme must have replaced the earlier one, otherwise the theme check after the
  // continue would pass without a switch back.
  ASSERT_EQ(st.music().OST->clip.name(), "theme_death");
  if (second != nullptr) {
    ASSERT_EQ(second->veces, 0.0f) << "dead with the first hero";
  }

  press_key(e, "Space");
  st.frames(1);
  Body& body = *st.object("Torvund_player").get<Body>();
  auto& hero = st.on<PlatformerCharacter2D>("Torvund_player");

  // The colour expected on a refused entry; an entry that was accepted keeps the default Color.
  const Color tint{0.38f, 0.36f, 0.44f, 1.0f};
  EXPECT_EQ(st.on<Text>("Continue").color, c.continues <= 0 ? tint : Color{}) << "tinted only without continues";
  if (c.continues <= 0) {
    EXPECT_EQ(ControlGeneralJuego::ContinuesNum, c.continues);
    EXPECT_EQ(LifeSystem::lifeNumbers, 0);
    EXPECT_TRUE(st.lives().Dead);
    EXPECT_EQ(st.time_scale(), 0.0f);
    EXPECT_EQ(hero.veces, 0.0f);
    EXPECT_EQ(body.constraints(), static_cast<unsigned>(Body::freeze_all));
    EXPECT_EQ(st.settings().get_int("mismuertes"), 0);
    EXPECT_EQ(st.plays(kMenu, "menu_denied"), 1) << "the refused continue is heard";
    EXPECT_TRUE(ControlGeneralJuego::secretFloor);
    EXPECT_EQ(ControlGeneralJuego::P2_activated, c.second_hero);
    // Sixty frames are twice the half second after which an accepted continue removes its menu, so
    // a refused one is shown to stay open.
    st.frames(60);
    EXPECT_EQ(st.count(kMenu), 1);
    return;
  }
  EXPECT_EQ(ControlGeneralJuego::ContinuesNum, c.continues - 1);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  EXPECT_FALSE(st.lives().Dead);
  EXPECT_EQ(st.lives().openmenu, 1.0f);
  EXPECT_EQ(hero.veces, 1.0f);
  EXPECT_EQ(body.constraints(), static_cast<unsigned>(Body::freeze_rotation)) << "free to move, upright";
  EXPECT_EQ(st.settings().get_int("mismuertes"), 1);
  EXPECT_FALSE(ControlGeneralJuego::secretFloor);
  EXPECT_EQ(ControlGeneralJuego::P2_activated, c.second_hero) << "kept only with the second hero there";
  if (second != nullptr) {
    EXPECT_EQ(second->veces, 1.0f) << "the second hero may fall to its death again";
    EXPECT_EQ(second->m_Rigidbody2D->constraints(), static_cast<unsigned>(Body::freeze_rotation)) << "and move";
  }
  EXPECT_EQ(st.time_scale(), 1.0f);
  EXPECT_EQ(st.music().OST->clip.name(), c.boss_battle ? "theme_battle" : "theme_world");
  EXPECT_EQ(st.plays(kMenu, "screen_confirm"), 1);
  EXPECT_EQ(st.plays(kMenu, "menu_denied"), 0);

  // Half a second is 30 frames at 60 per second, counted from the frame after the press: the menu
  // is still there after 29 and gone after the 30th.
  st.frames(29);
  EXPECT_EQ(st.count(kMenu), 1) << "removed 0.5 s later";
  st.frames(1);
  EXPECT_EQ(st.count(kMenu), 0);
  EXPECT_FALSE(st.lives().Dead);
  EXPECT_EQ(st.time_scale(), 1.0f);
}

// The values 3, 1 and 0 cover a normal continue, spending the last one and having none. The lambda
// turns the case name into the test's suffix, which GoogleTest requires to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverContinue,
    ::testing::Values(ContinueCase{"Three", 3, false, false}, ContinueCase{"ThreeSecondHeroBoss", 3, true, true},
                      ContinueCase{"OneSecondHero", 1, true, false}, ContinueCase{"OneBoss", 1, false, true},
                      ContinueCase{"NoneSecondHeroBoss", 0, true, true}, ContinueCase{"None", 0, false, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(GameOverTest, NextGameOverCountsOneContinueLessAndEachContinueIsCounted) {
  die(st);
  press_button(e(), "XboxMenu");
  // Covers the press's frame and the 30 frames until the menu is removed. With the old menu still
  // present, the next die would take it for the new one.
  st.frames(40);
  ASSERT_EQ(st.count(kMenu), 0);
  die(st);
  st.frames(1);
  EXPECT_EQ(st.text_of("Continue"), "Continues 2");
  press_button(e(), "XboxMenu");
  st.frames(1);
  EXPECT_EQ(continues_used(), 2);
  EXPECT_EQ(ControlGeneralJuego::ContinuesNum, 1);
}

// One accepted input per 50 frames: a move holds a confirmation back as long as a move.
TEST_F(GameOverTest, ConfirmationWithinFiftyFramesOfAMoveIsIgnored) {
  // The two waits sit on either side of the limit. The arrow is read on menu frame 2; after a wait
  // of 48 Space falls on frame 51 and is refused, after 49 it falls on frame 52 and quits.
  for (const int wait : {48, 49}) {
    SCOPED_TRACE(wait);
    ScreensStage s;
    s.frames(1);
    ControlGeneralJuego::ContinuesNum = 0;
    die(s);
    press_key(s.engine(), "DownArrow");
    s.frames(1 + wait);
    ASSERT_EQ(s.on<MenuGameOver>(kMenu).selectedIndex, 1);
    press_key(s.engine(), "Space");
    s.frames(1);
    // The move came on menu frame 2, so frame 2 + 50 is the first to take the next input.
    EXPECT_EQ(s.scene(), wait == 49 ? "open_title_01" : "screens_stage");
    EXPECT_EQ(s.plays(kMenu, "menu_denied"), wait == 49 ? 0 : 1) << "a press held back is heard";
  }
}

TEST_F(GameOverTest, QuitResetsLivesContinuesAndFlagsAndLoadsTheTitle) {
  ControlGeneralJuego::ContinuesNum = 0;
  ControlGeneralJuego::P2_activated = true;
  ControlGeneralJuego::secretFloor = true;
  ControlGeneralJuego::MyScore = 777;
  die(st);
  press_key(e(), "DownArrow");
  // Longer than the 50 frames for which the arrow press holds back a confirmation, so the Space
  // below is accepted.
  st.frames(60);
  press_key(e(), "Space");
  st.frames(1);
  EXPECT_EQ(st.scene(), "open_title_01");
  EXPECT_EQ(st.time_scale(), 1.0f);
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  EXPECT_EQ(ControlGeneralJuego::ContinuesNum, 3);
  EXPECT_FALSE(ControlGeneralJuego::P2_activated);
  EXPECT_FALSE(ControlGeneralJuego::secretFloor);
  // Quitting resets lives, continues and both flags but keeps the score.
  EXPECT_EQ(ControlGeneralJuego::MyScore, 777);
  EXPECT_EQ(continues_used(), 0);
}

TEST(GameOverTexts, LanguageOutsideZeroAndOneIsFixedUp) {
  struct Case {
    int stored;
    int taken;
    const char* title;
    const char* quit;
  };
  // Values above 1 become 0 and values below 0 become 1, as if stepping round a list of two: 5 and
  // 2 give English, -1 gives Spanish.
  for (const Case c : {Case{0, 0, "HERE LIES TORVUND", "Quit"}, Case{1, 1, "Aqui Yace Torvund", "Salir"},
                       Case{5, 0, "HERE LIES TORVUND", "Quit"}, Case{2, 0, "HERE LIES TORVUND", "Quit"},
                       Case{-1, 1, "Aqui Yace Torvund", "Salir"}}) {
    SCOPED_TRACE(c.stored);
    ScreensStage st;
    st.settings().set_int("Language", c.stored);
    st.frames(1);
    die(st);
    st.frames(1);
    EXPECT_EQ(st.on<MenuGameOver>(kMenu).lang_number, c.taken);
    EXPECT_EQ(st.text_of("Title"), c.title);
    EXPECT_EQ(st.text_of("Continue"), std::string(c.taken == 1 ? "Continuar 3" : "Continues 3"));
    EXPECT_EQ(st.text_of("Quit"), c.quit);
  }
}

TEST(GameOverRider, ContinuePutsTheRiderBackAtTheCheckpointFreeToMove) {
  ScreensStage st(PlayerKind::rider);
  MotoPlayer& moto = st.object("PlayerMoto").add<MotoPlayer>();
  st.frames(1);
  ASSERT_EQ(st.find("Torvund_player"), nullptr);
  die(st, "PlayerMoto");
  SceneObject& rider = st.object("PlayerMoto");
  EXPECT_EQ(rider.position(), kCheckpoint);
  // die sets veces on a PlatformerCharacter2D alone, so this 0 is the game code's own doing.
  EXPECT_EQ(moto.veces, 0.0f);
  press_key(st.engine(), "Space");
  st.frames(1);
  EXPECT_EQ(rider.get<Body>()->constraints(), static_cast<unsigned>(Body::freeze_rotation));
  EXPECT_EQ(moto.veces, 1.0f) << "its remains may be placed again, and a fall kills again";
  EXPECT_EQ(LifeSystem::lifeNumbers, 3);
  EXPECT_EQ(ControlGeneralJuego::ContinuesNum, 2);
  EXPECT_EQ(st.time_scale(), 1.0f);

  // The ride goes on: the rider steers again and a second game over comes round as the first.
  set_axis(st.engine(), "XboxLeftStickHorizontal", 1.0f);
  // Besides giving the rider time to move, these 30 frames are just enough for the first menu to
  // be removed, which the second die below depends on.
  st.frames(30);
  EXPECT_GT(rider.position().x, kCheckpoint.x + 1.0f);
  EXPECT_EQ(moto.Hair_states, 0);
  // The stick holds its value until it is set again, so it is centred before the second fall to
  // keep it from steering the rider while die runs.
  set_axis(st.engine(), "XboxLeftStickHorizontal", 0.0f);
  die(st, "PlayerMoto");
  EXPECT_EQ(st.count(kMenu), 1);
  EXPECT_EQ(st.text_of("Continue"), "Continues ");
  st.frames(1);
  EXPECT_EQ(st.text_of("Continue"), "Continues 2");
}

}  // namespace
}  // namespace torvund::testing::screens
