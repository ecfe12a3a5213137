// The music state machine: every operation against every theme held, and where the world
// theme loops.

#include "game_state/control_ost.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing::game_state {
namespace {

// Checks that the music component starts the world theme on its first frame and then switches
// themes by rules that depend on the clip its audio source holds. Scenes come from a temporary
// content folder, and the expectations compare the recorded plays. That record keeps growing, so a
// test clears it between its setup and the operation it examines. The last two tests build their
// own stage, one for a transition scene, one without an audio source.
constexpr const char* kMusicObject = R"({
  "name": "ControlMusic",
  "components": [
    {"type": "AudioSource"},
    {"type": "ControlOST", "WorldTheme": "theme_world", "BattleTheme": "theme_battle",
     "DeathTheme": "theme_death", "VictoryTheme": "theme_victory"}
  ]
})";

// Two scenes with a music object: a transition screen and a stage.
class MusicContent {
 public:
  MusicContent() {
    folder.write("project.json", R"({"build_order": ["Transition3", "stage_01"]})");
    for (const char* scene : {"Transition3", "stage_01"})
      folder.write(std::string("scenes/") + scene + ".json", std::string(R"({"objects": [)") + kMusicObject + "]}");
  }
  TempContent folder{"sounds"};
};

class ControlOSTTest : public ::testing::Test {
 protected:
  ControlOSTTest() {
    stage.load("stage_01");
    stage.frames(1);
  }
  ControlOST& music() const { return stage.on<ControlOST>("ControlMusic"); }
  AudioSource& source() const { return stage.on<AudioSource>("ControlMusic"); }
  // The plays the music object made since the last clear: "clip" or "clip loop".
  std::vector<std::string> plays() const {
    std::vector<std::string> out;
    for (const auto& e : stage.audio().events_of("ControlMusic")) {
      if (e.kind == AudioEvent::Kind::play) out.push_back(e.clip + (e.loop ? " loop" : ""));
    }
    return out;
  }
  // Must stay declared before the stage: members are built in this order, and the stage takes its
  // root path from the folder. Destruction runs in reverse, so the stage goes before the folder
  // does.
  MusicContent content;
  Stage stage{content.folder.root()};
};

TEST_F(ControlOSTTest, FirstFrameTakesTheSourceAndPlaysTheWorldTheme) {
  EXPECT_EQ(music().OST.get(), &source());
  EXPECT_EQ(music().TitleScreen, "stage_01");
  EXPECT_EQ(plays(), (std::vector<std::string>{"theme_world loop"}));
}

TEST_F(ControlOSTTest, EveryOperationAgainstEveryThemeHeld) {
  // The order matters: the values index `clip`, and the looping themes, world 0 and battle 1, come
  // before the two that play once.
  enum Theme { world, battle, death, victory };
  const char* clip[] = {"theme_world", "theme_battle", "theme_death", "theme_victory"};
  using Op = void (ControlOST::*)();
  struct Case {
    const char* op_name;
    Op op;
    Theme held;
    const char* played;  // nullptr: stays, nothing restarted
  };
  // All sixteen pairs of operation and theme held. The world theme restarts over anything, itself
  // included; battle refuses over itself and victory; death plays only over world and battle;
  // victory only over battle.
  const Case cases[] = {
      {"PlayWorldMusic", &ControlOST::PlayWorldMusic, world, "theme_world loop"},
      {"PlayWorldMusic", &ControlOST::PlayWorldMusic, battle, "theme_world loop"},
      {"PlayWorldMusic", &ControlOST::PlayWorldMusic, death, "theme_world loop"},
      {"PlayWorldMusic", &ControlOST::PlayWorldMusic, victory, "theme_world loop"},
      {"PlayBossMusic", &ControlOST::PlayBossMusic, world, "theme_battle loop"},
      {"PlayBossMusic", &ControlOST::PlayBossMusic, battle, nullptr},
      {"PlayBossMusic", &ControlOST::PlayBossMusic, death, "theme_battle loop"},
      {"PlayBossMusic", &ControlOST::PlayBossMusic, victory, nullptr},
      {"PlayDeathMusic", &ControlOST::PlayDeathMusic, world, "theme_death"},
      {"PlayDeathMusic", &ControlOST::PlayDeathMusic, battle, "theme_death"},
      {"PlayDeathMusic", &ControlOST::PlayDeathMusic, death, nullptr},
      {"PlayDeathMusic", &ControlOST::PlayDeathMusic, victory, nullptr},
      {"PlayVictoryMusic", &ControlOST::PlayVictoryMusic, world, nullptr},
      {"PlayVictoryMusic", &ControlOST::PlayVictoryMusic, battle, "theme_victory"},
      {"PlayVictoryMusic", &ControlOST::PlayVictoryMusic, death, nullptr},
      {"PlayVictoryMusic", &ControlOST::PlayVictoryMusic, victory, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.op_name) + " over " + clip[c.held]);
    source().loop = c.held <= battle;
    // Puts the theme straight on the source, because the operations would subject the setup to the
    // rules under test: victory, for one, cannot be reached from world.
    source().play(SoundClip(clip[c.held]));
    stage.frames(1);
    ASSERT_TRUE(source().is_playing());
    stage.audio().clear();

    (music().*c.op)();
    stage.frames(1);
    if (c.played == nullptr) {
      // `front()` is not called on an empty list: gtest evaluates the streamed message only when
      // the expectation fails, and then there is at least one play.
      EXPECT_TRUE(plays().empty()) << "restarted: " << plays().front();
      EXPECT_EQ(source().clip.name(), clip[c.held]);
      EXPECT_TRUE(source().is_playing()) << "the theme held goes on";
    } else {
      EXPECT_EQ(plays(), (std::vector<std::string>{c.played}));
    }
  }
}

TEST_F(ControlOSTTest, OperationsAreCallableByName) {
  stage.audio().clear();
  EXPECT_TRUE(music().call_operation("PlayBossMusic"));
  EXPECT_EQ(plays(), (std::vector<std::string>{"theme_battle loop"}));
}

TEST_F(ControlOSTTest, AnEndedThemeStillDecidesTheNextSwitch) {
  music().PlayDeathMusic();
  stage.frames(60 * 8);  // the death theme is shorter than that
  // The source is silent but still holds the death clip, so the two calls below show that the
  // choice rests on the clip, not on whether it plays.
  ASSERT_FALSE(source().is_playing());
  stage.audio().clear();
  music().PlayVictoryMusic();
  EXPECT_TRUE(plays().empty()) << "victory only over battle, even a silent death theme";
  music().PlayBossMusic();
  EXPECT_EQ(plays(), (std::vector<std::string>{"theme_battle loop"})) << "continuing in the arena";
}

TEST(ControlOSTScenes, WorldThemeLoopsInStagesButNotInTransitions) {
  MusicContent content;
  Stage stage(content.folder.root());
  stage.load("Transition3");
  stage.frames(1);
  AudioSource& source = stage.on<AudioSource>("ControlMusic");
  EXPECT_EQ(source.clip.name(), "theme_world");
  EXPECT_FALSE(source.loop);
  stage.frames(60 * 20);  // longer than the theme
  EXPECT_FALSE(source.is_playing()) << "played once";

  stage.load("stage_01");
  // Twenty seconds outlast the theme, so a source still playing at the end must have looped. It is
  // looked up again below because the earlier reference belongs to the scene just replaced.
  stage.frames(60 * 20);
  EXPECT_TRUE(stage.on<AudioSource>("ControlMusic").loop);
  EXPECT_TRUE(stage.on<AudioSource>("ControlMusic").is_playing());

  for (const char* name : {"open_title_01", "Transition1", "Transition2", "Transition4", "Transition5"})
    EXPECT_FALSE(ControlOST::world_theme_loops_in(name)) << name;
  // The match is on the exact name, capitals included: `transition1` and the unlisted
  // `Transition6` both loop, and so does an empty name.
  for (const char* name : {"", "Transition6", "transition1", "tobecontinued"})
    EXPECT_TRUE(ControlOST::world_theme_loops_in(name)) << name;
}

TEST(ControlOSTBare, WithoutASoundSourceNothingPlays) {
  Stage fx;
  auto& music = fx.make("ControlMusic").add<ControlOST>();
  // With a clip set, the silence below comes from the missing source and not from an empty theme.
  music.WorldTheme = SoundClip("theme_world");
  fx.frames(1);
  music.PlayBossMusic();
  music.PlayDeathMusic();
  music.PlayVictoryMusic();
  EXPECT_EQ(music.OST.get(), nullptr);
  EXPECT_TRUE(fx.engine().service<AudioSystem>().recording()->events().empty());
}

}  // namespace
}  // namespace torvund::testing::game_state
