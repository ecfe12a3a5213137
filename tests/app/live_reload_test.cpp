// --watch: a scene's files change under the running game. The watcher's clock is the test's
// and every look is a call, so no test waits on real time.
#include "app/live_reload.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/options.hpp"
#include "game_kit/texts.hpp"
#include "game_state/control_general_juego.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {
namespace {
namespace fs = std::filesystem;

// A stage of ground, the hero standing on it, a sign that names the version, and a crate from
// a template.
std::string scene_text(const std::string& sign, const std::string& more = "") {
  // The text in more is pasted straight after the last object, so it must begin with a comma or be
  // empty.
  return R"({"objects": [
    {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider", "size": [40, 1]}]},
    {"name": "Torvund_player", "position": [0, 1]},
    {"name": ")" +
         sign + R"("},
    {"template": "Crate", "position": [6, 0]})" +
         more + "]}";
}

class LiveReloadTest : public ::testing::Test {
 protected:
  // The files must exist before the Stage loads them, and the watcher is made from the engine of
  // that stage. The closing frame lets the scene run once before a test edits anything.
  void SetUp() override {
    folder_.write_game_project({"level"});
    write("templates/Crate.json", R"({"name": "Crate"})");
    write("scenes/level.json", scene_text("SignA"));
    StageOptions options;
    options.scene = 0;
    stage_ = std::make_unique<Stage>(folder_.root(), options);
    live_ = std::make_unique<LiveReload>(stage_->engine(), FileWatch::Options{0.1, 0.25});
    stage_->frames(1);
  }

  // A save, with a modification time of its own (two saves inside the file system's clock
  // tick would otherwise look alike).
  void write(const std::string& file, const std::string& text) {
    const fs::path p = folder_.write(file, text);
    // Each save is stamped one second further ahead of the present than the one before. SetUp
    // makes the first two, so a test's first save is stamped about three seconds ahead.
    fs::last_write_time(p, fs::file_time_type::clock::now() + std::chrono::seconds(++saves_));
  }
  // Frames at 60 a second for `seconds` of the test's clock, the watcher stepped after each;
  // how many reloads happened.
  int play(double seconds) {
    // The clock is a member and carries on between calls, so the watcher never sees time go back.
    // play(1.0) steps about 60 frames.
    int reloads = 0;
    for (const double end = clock_ + seconds; clock_ < end; clock_ += 1.0 / 60.0) {
      stage_->frames(1);
      reloads += live_->step(clock_);
    }
    return reloads;
  }
  SceneObject* find(std::string_view name) const { return stage_->find(name); }

  TempContent folder_;
  std::unique_ptr<Stage> stage_;
  // Declared after stage_, so it is destroyed first, while the engine it was given still exists.
  std::unique_ptr<LiveReload> live_;
  double clock_ = 0.0;
  int saves_ = 0;
};

TEST_F(LiveReloadTest, AChangedSceneLoadsAgainWithTheHeroWhereHeStood) {
  // Away from the scene's start at x 0, so a hero put back at the start would be noticed.
  find("Torvund_player")->set_position({3, 1, 0});
  ControlGeneralJuego::MyScore = 1234;
  write("scenes/level.json", scene_text("SignB"));
  EXPECT_EQ(play(1.0), 1) << "within a second";
  EXPECT_EQ(find("SignA"), nullptr);
  ASSERT_NE(find("SignB"), nullptr);
  EXPECT_FLOAT_EQ(find("Torvund_player")->position().x, 3.0f);
  EXPECT_EQ(ControlGeneralJuego::MyScore, 1234) << "the game-wide state goes on";
  EXPECT_TRUE(live_->error().empty());
}

TEST_F(LiveReloadTest, AChangedTemplateLoadsAgain) {
  // The scene file is untouched here: a change to a template it uses must be enough for a reload,
  // and the object appears under the template's new name.
  write("templates/Crate.json", R"({"name": "Barrel"})");
  EXPECT_EQ(play(1.0), 1);
  EXPECT_NE(find("Barrel"), nullptr);
  EXPECT_EQ(find("Crate"), nullptr);
}

TEST_F(LiveReloadTest, AChangedTextShowsAfterTheReload) {
  write("texts/en.json", R"({"sign.text": "Old"})");
  write("texts/es.json", R"({"sign.text": "Viejo"})");
  // Reading a text is what brings its file into use, so this call has to come before the edit that
  // should be noticed.
  EXPECT_EQ(game_text(stage_->engine(), "sign.text", Language::english), "Old");
  play(0.1);  // read in a frame; watched from the next look on
  write("texts/en.json", R"({"sign.text": "New"})");
  EXPECT_EQ(play(1.0), 1);
  EXPECT_EQ(game_text(stage_->engine(), "sign.text", Language::english), "New");

  write("texts/en.json", R"({"sign.text": )");
  EXPECT_EQ(play(1.0), 0) << "a broken text file waits for a good one";
  EXPECT_NE(live_->error().find("en.json"), std::string::npos) << live_->error();
  EXPECT_EQ(game_text(stage_->engine(), "sign.text", Language::english), "New");
}

TEST_F(LiveReloadTest, ABrokenEditKeepsTheLastGoodVersionAndSaysSoInOneLine) {
  write("scenes/level.json", R"({"objects": [ {"name": )");
  EXPECT_EQ(play(1.0), 0);
  const std::string error = live_->error();
  EXPECT_NE(error.find("level.json"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // The error gives the full path and the notice the path inside the content folder. Skipping the
  // 10 characters of "level.json" leaves the rest of the message, which must be the same in both.
  EXPECT_EQ(stage_->engine().notice(), "scenes/level.json" + error.substr(error.find("level.json") + 10))
      << "on screen, named inside the content folder";
  EXPECT_NE(find("SignA"), nullptr) << "the last good version runs on";
  EXPECT_FALSE(stage_->engine().fatal_error().has_value());

  // A good save after the broken one must load and clear both the error and the notice.
  write("scenes/level.json", scene_text("SignB"));
  EXPECT_EQ(play(1.0), 1);
  EXPECT_NE(find("SignB"), nullptr);
  EXPECT_TRUE(live_->error().empty());
  EXPECT_TRUE(stage_->engine().notice().empty());
}

TEST_F(LiveReloadTest, ARemovedFileIsAnErrorUntilItComesBack) {
  fs::remove(folder_.path("templates/Crate.json"));
  EXPECT_EQ(play(1.0), 0);
  EXPECT_NE(live_->error().find("Crate.json"), std::string::npos) << live_->error();
  EXPECT_NE(find("Crate"), nullptr);

  // The text is the same as before the removal, yet one reload is expected, and it ends the error.
  write("templates/Crate.json", R"({"name": "Crate"})");
  EXPECT_EQ(play(1.0), 1);
  EXPECT_TRUE(live_->error().empty());
}

TEST_F(LiveReloadTest, ABurstOfSavesIsOneReloadOfTheLastOne) {
  int reloads = 0;
  for (const char* sign : {"Sign1", "Sign2", "Sign3", "Sign4", "Sign5"}) {
    write("scenes/level.json", scene_text(sign));
    // The saves come 0.15 seconds apart, and reloads during the burst are counted too. A total of
    // 1 thus rules out an early load of Sign1 to Sign4.
    reloads += play(0.15);
  }
  reloads += play(1.0);
  EXPECT_EQ(reloads, 1);
  EXPECT_NE(find("Sign5"), nullptr);
}

TEST_F(LiveReloadTest, TheHeroStartsOverWhereHisSpotIsGone) {
  find("Torvund_player")->set_position({3, 1, 0});
  // The wall sits exactly where the hero was moved to, so the new scene has no room for him there
  // and he must be placed at its own start, x 0.
  write("scenes/level.json",
        scene_text("SignB", R"(, {"name": "Wall", "position": [3, 1], "components": [{"type": "BoxCollider"}]})"));
  EXPECT_EQ(play(1.0), 1);
  EXPECT_FLOAT_EQ(find("Torvund_player")->position().x, 0.0f) << "the scene's own start";
}

}  // namespace
}  // namespace torvund::testing

namespace torvund::testing {
namespace {

// The game's own first stage, its map saved again while Torvund stands further along it.
TEST(LiveReloadOfTheGame, TheHeroStaysWhereHeWalkedTo) {
  TempContent folder({"scenes", "templates", "art", "sprites", "animations", "sounds", "texts", "input"});
  folder.write_game_project({"stage_1"});
  Stage s(folder.root());
  s.load("stage_1");
  LiveReload live(s.engine(), FileWatch::Options{0.1, 0.25});
  s.frames(2);
  const Vec3 start = s.object("Torvund_player").position();
  // Key and stick are both pushed, and both are released again below.
  hold_key(s.engine(), "RightArrow");
  set_axis(s.engine(), "XboxLeftStickHorizontal", 1.0f);
  s.frames(90);
  hold_key(s.engine(), "RightArrow", false);
  set_axis(s.engine(), "XboxLeftStickHorizontal", 0.0f);
  // A second without input lets him come to rest, so the position read next is a steady one to
  // compare with.
  s.frames(60);
  const Vec3 walked = s.object("Torvund_player").position();
  // He must be more than 2 units from the start; otherwise the 0.3 tolerance at the end could not
  // tell staying from going back.
  ASSERT_GT(walked.x, start.x + 2.0f);

  const std::filesystem::path map = folder.path("scenes/stage_1.tmj");
  // A trailing newline changes the file but not the map it describes, so the hero's spot is still
  // free after the reload.
  folder.write("scenes/stage_1.tmj", folder.read("scenes/stage_1.tmj") + "\n");
  std::filesystem::last_write_time(map, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  int reloads = 0;
  for (double t = 0.0; t < 1.0; t += 1.0 / 60.0) {
    s.frames(1);
    reloads += live.step(t);
  }
  EXPECT_EQ(reloads, 1) << live.error();
  // Further frames after the reload would show him drifting or being moved from the spot.
  s.frames(10);
  EXPECT_NEAR(s.object("Torvund_player").position().x, walked.x, 0.3f) << "not back at " << start.x;
}

}  // namespace
}  // namespace torvund::testing

namespace torvund {
namespace {

struct WatchLine {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::vector<std::string> args;
  bool good;
};

class WatchCommandLine : public ::testing::TestWithParam<WatchLine> {};

TEST_P(WatchCommandLine, NeedsASceneAndNoReplay) {
  const ParsedOptions p = parse_options(GetParam().args);
  EXPECT_EQ(p.error.empty(), GetParam().good) << p.error;
  // The flag is checked for accepted lines alone; for a refused line the error is all that counts.
  if (GetParam().good) {
    EXPECT_TRUE(p.options.watch);
  }
}

// The two replay cases also name a scene, so the missing scene cannot be the reason they are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, WatchCommandLine,
    ::testing::Values(WatchLine{"WithAScene", {"--watch", "--scene", "stage_1"}, true},
                      WatchLine{"WithoutAScene", {"--watch"}, false},
                      WatchLine{"WithARecording", {"--watch", "--scene", "a", "--record", "r"}, false},
                      WatchLine{"WithAScript", {"--watch", "--scene", "a", "--input", "i"}, false}),
    [](const ::testing::TestParamInfo<WatchLine>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace torvund
