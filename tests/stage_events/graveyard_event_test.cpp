// The graveyard's night: the countdown, what holds it, its end, the ghosts and the weather.

#include <string>

#include <gtest/gtest.h>

#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "stage_events/cronometer_graveyard.hpp"
#include "stage_events/ghosts_graveyard.hpp"
#include "stage_events/graveyard_clock.hpp"
#include "stage_events/rain_controllerr_script1.hpp"
#include "stage_events/relampagos.hpp"
#include "tests/enemies/enemy_fixture.hpp"

namespace torvund::testing::enemies {
namespace {

// 56 s at 60 frames a second is 3360 frames.
constexpr int kNight = 56 * 60;  // frames of play in the countdown
constexpr const char* kPanel = "PantallaVictoria 1(Clone)";

// The graveyard's well-known objects: the game state, the lives, its music (whose night theme
// is its battle theme, so the victory music may follow it), the canvas and "Contador".
struct Night {
  EnemyStage stage;
  CronometerGraveyard* countdown = nullptr;
  explicit Night(Vec2 hero = {0.0f, 0.0f}) {
    stage.control();
    stage.lives();
    stage.hero(hero);
    // A spawned copy would be named with "(Clone)". It is renamed because plays() is asked for
    // "ControlMusic".
    stage.spawn("ControlMusicGraveyard", {0.0f, 0.0f}).set_name("ControlMusic");
    stage.make("Canvas");
    countdown = &stage.make("Contador").add<CronometerGraveyard>();
    countdown->ScreenVictory = stage.prefab("PantallaVictoria 1");
  }
  GhostsGraveyard& ghost(Vec2 at) { return *stage.spawn("GhostGraveyard", at).get<GhostsGraveyard>(); }
  int ghosts() const { return stage.count("GhostGraveyard(Clone)"); }
};

TEST(CronometerGraveyardTest, EndsAfterExactlyFiftySixSecondsOfPlayAndOpensOnePanelFiveSecondsLater) {
  Night n;
  n.stage.frames(kNight);
  EXPECT_EQ(n.countdown->TiempoC, 0.0f);
  EXPECT_FALSE(n.countdown->finish) << "the end is seen on the next frame";
  n.stage.frames(1);
  EXPECT_TRUE(n.countdown->finish);
  EXPECT_EQ(n.countdown->TiempoC, 0.0f) << "it stops at 0";

  // One frame short of five seconds after the end, neither panel nor music has come. Two more
  // frames carry it past the mark.
  n.stage.frames(5 * 60 - 1);
  EXPECT_EQ(n.stage.count(kPanel), 0);
  EXPECT_EQ(n.stage.plays("ControlMusic", "theme_victory"), 0);
  n.stage.frames(2);
  EXPECT_EQ(n.stage.count(kPanel), 1);
  EXPECT_EQ(n.stage.engine().find(kPanel)->parent(), n.stage.engine().find("Canvas"));
  EXPECT_EQ(n.stage.plays("ControlMusic", "theme_victory"), 1);
  n.stage.frames(20 * 60);
  EXPECT_EQ(n.stage.count(kPanel), 1) << "one panel only";
  EXPECT_EQ(n.stage.plays("ControlMusic", "theme_victory"), 1);
}

TEST(GraveyardClockTest, ShowsWholeSecondsLeftRoundedUpAndZeroOnlyAtTheEnd) {
  EXPECT_EQ(GraveyardClock::clock_text(56.0f), "0:56");
  EXPECT_EQ(GraveyardClock::clock_text(55.01f), "0:56");
  EXPECT_EQ(GraveyardClock::clock_text(0.01f), "0:01");
  EXPECT_EQ(GraveyardClock::clock_text(0.0f), "0:00");
  EXPECT_EQ(GraveyardClock::clock_text(-3.0f), "0:00");
  EXPECT_EQ(GraveyardClock::clock_text(75.0f), "1:15");
}

// One thing that holds the countdown: a standing menu object or a dead hero. A null menu means
// that no object is made.
struct HoldCase {
  const char* name;
  const char* menu;  // an object of that name stands while the case holds
  bool hero_dead;
};
std::string case_name(const ::testing::TestParamInfo<HoldCase>& info) { return info.param.name; }

class CountdownHeld : public ::testing::TestWithParam<HoldCase> {};

TEST_P(CountdownHeld, StandsStillThenGoesOnWhereItStopped) {
  Night n;
  n.stage.frames(600);
  // The menu is only an empty object with the right name, which is enough to hold the countdown.
  SceneObject* menu = GetParam().menu != nullptr ? &n.stage.make(GetParam().menu) : nullptr;
  if (GetParam().hero_dead) LifeSystem::lifeNumbers = 0;
  n.stage.frames(2);  // the lives see it; the countdown the frame after
  const float held = n.countdown->TiempoC;
  n.stage.frames(600);
  EXPECT_EQ(n.countdown->TiempoC, held);
  if (menu != nullptr) n.stage.engine().remove(menu);
  // Each row gets its lives back here, though only the dead hero's row had lost them.
  LifeSystem::lifeNumbers = 3;
  // Ten seconds were already played before the hold, so a full night's frames are more than the
  // rest needs. The check is that the countdown resumes, not when it ends.
  n.stage.frames(kNight);
  EXPECT_TRUE(n.countdown->finish);
}

INSTANTIATE_TEST_SUITE_P(Graveyard, CountdownHeld,
                         ::testing::Values(HoldCase{"Pausa", "MenuPausa(Clone)", false},
                                           HoldCase{"GameOver", "MenuGameOver(Clone)", false},
                                           HoldCase{"HeroDead", nullptr, true}),
                         case_name);

TEST(CronometerGraveyardTest, ThePauseMenuStopsTimeSoTheCountdownStandsToo) {
  Night n;
  n.stage.frames(60);
  const float before = n.countdown->TiempoC;
  // Frames go on running at time scale 0, but no game time passes in them. No menu object is made
  // here, so stopped time alone must hold the countdown.
  n.stage.engine().time().set_time_scale(0.0f);
  n.stage.frames(600);
  EXPECT_EQ(n.countdown->TiempoC, before);
}

TEST(GhostsGraveyardTest, EveryGhostDiesWhenTheNightEndsAndPaysItsSoulPointsAndKill) {
  // The hero stands far off so that the ghosts do not reach him before the night ends.
  Night n({30.0f, 0.0f});
  for (float x : {-6.0f, 0.0f, 6.0f}) n.ghost({x, 4.0f}).points = 30;
  n.stage.frames(60);
  ASSERT_EQ(n.ghosts(), 3);
  const int souls = ControlGeneralJuego::souls_collected;
  const int kills = n.stage.kills();
  // Skips to the end instead of playing 56 s. The first frame sets finish, and the ghosts die and
  // pay on the next, so the two frames are checked apart.
  n.countdown->TiempoC = 0.0f;
  n.stage.frames(1);
  EXPECT_TRUE(n.countdown->finish);
  n.stage.frames(1);
  EXPECT_EQ(n.ghosts(), 0);
  EXPECT_EQ(ControlGeneralJuego::souls_collected, souls + 3);
  EXPECT_EQ(n.stage.kills(), kills + 3);
  EXPECT_EQ(n.stage.plays("GhostGraveyard(Clone)", "ghost_death"), 3);
}

TEST(GhostsGraveyardTest, GameOverTakesThemAwayUnpaid) {
  Night n({30.0f, 0.0f});
  n.ghost({0.0f, 4.0f});
  n.stage.frames(30);
  // Score and kills are noted before the menu appears, so a ghost that vanished through its
  // ordinary death would show up as a difference.
  const int score = ControlGeneralJuego::MyScore;
  const int kills = n.stage.kills();
  n.stage.make("MenuGameOver(Clone)");
  n.stage.frames(2);
  EXPECT_EQ(n.ghosts(), 0);
  EXPECT_EQ(ControlGeneralJuego::MyScore, score);
  EXPECT_EQ(n.stage.kills(), kills);
}

TEST(GhostsGraveyardTest, GrowsFromNothingInSixHalfSecondStepsWhileDriftingToTheHero) {
  Night n({10.0f, 0.0f});
  GhostsGraveyard& g = n.ghost({0.0f, 0.0f});
  n.stage.frames(1);
  EXPECT_FLOAT_EQ(g.object().local_scale().x, 0.25f) << "the first step on its first frame";
  // Steps of 0.25 come every 30 frames, starting on frame 1. The sixth falls on frame 151, which
  // is 1 + 150, and 6 × 0.25 = 1.5.
  n.stage.frames(150);
  EXPECT_FLOAT_EQ(g.object().local_scale().x, 1.5f);
  n.stage.frames(120);
  EXPECT_FLOAT_EQ(g.object().local_scale().x, 1.5f) << "it stops at its size";
  // 1 + 150 + 120 = 271 frames have run, so the drift is 1.2 × 271 / 60 = 5.42 units towards the
  // hero.
  EXPECT_NEAR(g.object().position().x, 1.2f * 271.0f / 60.0f, 0.05f) << "speed 1.2 units a second";
  EXPECT_EQ(g.object().position().z, 0.0f);
}

TEST(GhostsGraveyardTest, OnlyTheFirstMagicHurtsAndOnlyOutsideItsWait) {
  Night n({30.0f, 0.0f});
  GhostsGraveyard& g = n.ghost({0.0f, 0.0f});
  g.Life = 2;
  n.stage.frames(1);  // first growth step: the shared wait runs 0.5 s
  n.stage.touch("Power", {0.0f, 0.0f}, true, {0.3f, 0.3f}, true);
  n.stage.frames(2);
  EXPECT_EQ(g.Life, 2) << "ignored during the growth wait";
  EXPECT_EQ(n.stage.count("Power touch"), 1) << "and the shot stays";

  // 180 frames cover all six growth steps and the last wait, so from here on only the tag can
  // explain a shot being ignored.
  n.stage.frames(6 * 30);  // fully grown, the wait over
  for (const char* tag : {"Power2", "Power3", "Power4"})
    n.stage.touch(tag, {g.object().position().x, 0.0f}, true, {0.3f, 0.3f}, true);
  n.stage.frames(2);
  EXPECT_EQ(g.Life, 2);

  // The ghost keeps drifting, so each shot is placed at its current x. The first shot, left at the
  // origin, is behind it by now.
  n.stage.touch("Power", {g.object().position().x, 0.0f}, true, {0.3f, 0.3f}, true);
  n.stage.frames(2);
  EXPECT_EQ(g.Life, 1);
  // 40 frames are about 0.67 s, longer than the half-second wait, so the next shot counts and
  // takes the last life.
  n.stage.frames(40);
  n.stage.touch("Power", {g.object().position().x, 0.0f}, true, {0.3f, 0.3f}, true);
  n.stage.frames(2);
  EXPECT_EQ(n.ghosts(), 0);
}

// Weather: the rain and the lightning with and without the marker.
struct WeatherCase {
  // A row says when the "RainStoper" object exists, before the weather is spawned, after it or not
  // at all, and whether the rain and lightning should stay active.
  const char* name;
  bool marker_at_start;
  bool marker_later;
  bool weather_stays;
};
std::string weather_name(const ::testing::TestParamInfo<WeatherCase>& info) { return info.param.name; }

class RainStoperTest : public ::testing::TestWithParam<WeatherCase> {};

TEST_P(RainStoperTest, TurnsTheWeatherOffForGoodOnlyWhenThereFromTheStart) {
  EnemyStage stage;
  if (GetParam().marker_at_start) stage.make("RainStoper");
  SceneObject& rain = stage.spawn("Rain", {0.0f, 0.0f});
  SceneObject& lightning = stage.spawn("Lightning", {0.0f, 0.0f});
  // Lets both weather objects run their first frames before the late marker appears. Made any
  // earlier, it could pass for one that was there from the start.
  stage.frames(2);
  if (GetParam().marker_later) stage.make("RainStoper");
  // Ten seconds give the lightning's animation time to reach its thunder at least once in the rows
  // where the weather stays.
  stage.frames(600);
  EXPECT_EQ(rain.active_self(), GetParam().weather_stays);
  EXPECT_EQ(lightning.active_self(), GetParam().weather_stays);
  if (GetParam().weather_stays) {
    EXPECT_GE(stage.plays("Lightning(Clone)", "weather_thunder"), 1) << "its animation calls the thunder";
  } else {
    EXPECT_EQ(stage.plays("Lightning(Clone)", "weather_thunder"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Weather, RainStoperTest,
                         ::testing::Values(WeatherCase{"NoMarker", false, false, true},
                                           WeatherCase{"Marker", true, false, false},
                                           WeatherCase{"MarkerMadeLater", false, true, true}),
                         weather_name);

}  // namespace
}  // namespace torvund::testing::enemies
