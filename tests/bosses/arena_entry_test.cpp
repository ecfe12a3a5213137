// The arena's barrier and the boss panels' close, in a small arena of the test's own.

#include <string>

#include <gtest/gtest.h>

#include "bosses/next_button_boss.hpp"
#include "bosses/switch_cam_boss.hpp"
#include "game_state/control_ost.hpp"
#include "level/clamp_camera.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {

// A floor, the camera, the music, the arena point, a barrier at x = 3 and a hero at x = 0.
constexpr const char* kArena = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "ClampCamera", "minX": -20, "maxX": 20}]},
  {"name": "ControlMusic", "components": [{"type": "AudioSource"},
    {"type": "ControlOST", "WorldTheme": "theme_world", "BattleTheme": "theme_battle",
     "DeathTheme": "theme_death", "VictoryTheme": "theme_victory"}]},
  {"name": "SwitchCameraBoos", "position": [8, 2, 0]},
  {"name": "Floor", "tag": "Suelo", "layer": "Ground", "position": [0, -1, 0],
   "components": [{"type": "BoxCollider", "size": [40, 1]}]},
  {"name": "Barrier", "layer": "Ground", "position": [3, 1, 0],
   "components": [{"type": "BoxCollider", "size": [0.5, 3]}, {"type": "SwitchCamBoss"}]},
  {"name": "Torvund_player", "tag": "Player", "layer": "Player", "position": [0, 0, 0],
   "components": [{"type": "Body", "freezeRotation": true, "canSleep": false},
                  {"type": "BoxCollider", "size": [0.6, 1.0], "friction": 0}]},
  {"name": "BossPanel"},
  {"name": "PanelButton", "components": [{"type": "AudioSource"},
    {"type": "NextButtonBoss", "name_menu": "BossPanel", "Sound_Pressed": "screen_confirm", "FXMenu": "."}]}
]})";

// The folder must be complete before a Stage is built on its root, so the constructor does all the
// writing.
class ArenaContent {
 public:
  ArenaContent() {
    folder.copy_game_folders({"sounds"});
    folder.write_game_project({"arena"});
    folder.write("scenes/arena.json", kArena);
  }
  TempContent folder;
};

class ArenaEntry : public ::testing::Test {
 protected:
  ArenaEntry() {
    stage.load("arena");
    stage.frames(1);
  }
  ClampCamera& camera() const { return stage.on<ClampCamera>("Main Camera"); }
  SceneObject& hero() const { return stage.object("Torvund_player"); }
  // Runs the hero toward +x (or back) for `frames` frames.
  void run_hero(float vx, int frames) {
    // The x speed is set again before each frame so that contact or friction cannot wear it down,
    // while y keeps its current value so that falling goes on undisturbed.
    for (int i = 0; i < frames; ++i) {
      Body& body = *hero().get<Body>();
      body.set_velocity({vx, body.velocity().y});
      stage.frames(1);
    }
  }
  int battle_plays() const { return stage.plays("ControlMusic", "theme_battle"); }

  // Must stay declared before `stage`: members are built in declaration order, and the initializer
  // of `stage` reads this folder's root.
  ArenaContent content;
  Stage stage{content.folder.root()};
};

TEST_F(ArenaEntry, FindsTheCameraAndTheMusicWhenCreated) {
  auto& barrier = stage.on<SwitchCamBoss>("Barrier");
  EXPECT_EQ(barrier.ScripClamp.get(), &camera());
  EXPECT_EQ(barrier.MusicScript.get(), &stage.on<ControlOST>("ControlMusic"));
}

TEST_F(ArenaEntry, TheHeroTouchingTheBarrierStartsTheBattleAndLocksTheCamera) {
  run_hero(0.0f, 30);
  EXPECT_TRUE(camera().CamHero) << "nothing before the touch";
  EXPECT_EQ(battle_plays(), 0);

  // The barrier's near face is at 3 - 0.25 = 2.75 and the hero's front is 0.3 ahead of its centre,
  // so they meet at x = 2.45. At 4 units a second that takes about 37 frames of 1/60 s; 40 leave a
  // small margin.
  run_hero(4.0f, 40);
  EXPECT_FALSE(camera().CamHero);
  EXPECT_TRUE(camera().InBossBattle);
  EXPECT_EQ(battle_plays(), 1);
  EXPECT_FALSE(stage.on<BoxCollider>("Barrier").enabled());
  // The hero is still near x = 2.5 and the camera's limits are -20 to 20, so neither following nor
  // clamping would give 8; it is the x of SwitchCameraBoos.
  EXPECT_NEAR(camera().object().position().x, 8.0f, 1e-3f) << "the camera holds on the arena point";
}

TEST_F(ArenaEntry, TheBarrierTouchedTwiceActsOnceAndNoLongerBlocks) {
  run_hero(4.0f, 40);
  ASSERT_EQ(battle_plays(), 1);
  run_hero(-4.0f, 40);
  run_hero(4.0f, 60);
  EXPECT_EQ(battle_plays(), 1) << "the battle theme is not started again";
  // Past 3.25 + 0.3 = 3.55 the hero's whole box is clear of the barrier's far face, so 4 means it
  // went through.
  EXPECT_GT(hero().position().x, 4.0f) << "the hero walks through the barrier";
}

TEST_F(ArenaEntry, SomethingElseThanAHeroLeavesTheBarrierArmed) {
  SceneObject& crate = stage.make("Crate");
  crate.set_position({1.5f, 0.0f, 0.0f});
  crate.add<Body>();
  crate.add<BoxCollider>().size = {0.5f, 0.5f};
  // The crate's front starts at 1.75, one unit from the barrier, which 6 units a second covers in
  // about ten frames if nothing slows it. The hero stays behind at x = 0, so it cannot be the one
  // that touches.
  crate.get<Body>()->set_velocity({6.0f, 0.0f});
  stage.frames(40);
  EXPECT_TRUE(camera().CamHero);
  EXPECT_TRUE(stage.on<BoxCollider>("Barrier").enabled());
}

struct ConfirmCase {
  const char* name;
  bool key;  // the Space key, else the "XboxA" button
};

class PanelClose : public ArenaEntry, public ::testing::WithParamInterface<ConfirmCase> {
 protected:
  void confirm() {
    if (GetParam().key) {
      press_key(stage.engine(), "Space");
    } else {
      press_button(stage.engine(), "XboxA");
    }
    stage.frames(1);
  }
  int sounds() const { return stage.plays("PanelButton", "screen_confirm"); }
};

TEST_P(PanelClose, ThePressPlaysTheSoundRunsTimeAndRemovesThePanelLater) {
  // Time stands still as the press arrives, so the confirm has to be noticed without any scaled
  // time passing.
  stage.engine().time().set_time_scale(0.0f);
  stage.frames(5);
  EXPECT_NE(stage.find("BossPanel"), nullptr) << "no press, no close";
  EXPECT_EQ(sounds(), 0);

  confirm();
  EXPECT_EQ(sounds(), 1);
  EXPECT_EQ(stage.engine().time().time_scale(), 1.0f);
  // With the frame inside confirm() this makes 11 frames, about 0.18 s; the three below bring it
  // to 14, about 0.23 s. The removal at 0.2 s falls between, even if the frame of the press is not
  // counted.
  stage.frames(10);
  EXPECT_NE(stage.find("BossPanel"), nullptr) << "still there inside 0.2 s";
  stage.frames(3);
  EXPECT_EQ(stage.find("BossPanel"), nullptr);

  // Gone already: a later press still sounds and lets time run.
  stage.engine().time().set_time_scale(0.0f);
  confirm();
  EXPECT_EQ(sounds(), 2);
  EXPECT_EQ(stage.engine().time().time_scale(), 1.0f);
}

TEST_P(PanelClose, AHeldInputClosesOnlyOnTheFrameItIsPressed) {
  if (GetParam().key) {
    hold_key(stage.engine(), "Space");
  } else {
    hold_button(stage.engine(), "XboxA");
  }
  // A check of the held state would play the sound on each of these 20 frames; a count of one
  // shows that the change from up to down is what matters.
  stage.frames(20);
  EXPECT_EQ(sounds(), 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PanelClose,
                         ::testing::Values(ConfirmCase{"SpaceKey", true}, ConfirmCase{"XboxA", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace torvund::testing
