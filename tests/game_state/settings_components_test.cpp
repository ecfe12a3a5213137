// The settings keys and the small components that serve settings, language and scene changes.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game_state/control_audio_setting.hpp"
#include "game_state/control_traduction.hpp"
#include "game_state/game_settings.hpp"
#include "game_state/test_script.hpp"
#include "game_state/warp_test.hpp"
#include "platform/diagnostics/diagnostic_components.hpp"
#include "platform/ui/text.hpp"
#include "tests/game_state/game_state_fixture.hpp"
#include "tests/support/engine_fixture.hpp"

namespace torvund::testing::game_state {
namespace {

// An engine without files, on an in-memory store (declared first: it outlives the engine).
struct StoredEngine {
  SettingsStore store{SettingsStore::Options{}};
  EngineFixture fx{TORVUND_CONTENT_DIR};  // the game's texts
  // The engine gets only the store's address, so a test can change keys through store.set_int
  // while the engine runs and see the components react.
  StoredEngine() { fx.engine->set_settings(&store); }
};

// Runs in two halves over one file: a first store and engine check the zeros and write every key,
// then a second pair reads the values back.
TEST(GameSettings, EveryKeyReadsZeroUntilWrittenAndKeepsItsTypeAcrossARestart) {
  // The process id keeps two runs at the same time from sharing a file, and the removal below
  // matters because leftover values would break the zero checks.
  const auto file = std::filesystem::temp_directory_path() / ("torvund_keys_" + std::to_string(::getpid()) + ".json");
  std::filesystem::remove(file);
  {
    SettingsStore store({file, 1.0});
    EngineFixture fx;
    fx.engine->set_settings(&store);
    for (const auto s : kIntSettings) EXPECT_EQ(read_setting(*fx.engine, s), 0) << s.key;
    for (const auto s : kFloatSettings) EXPECT_EQ(read_setting(*fx.engine, s), 0.0f) << s.key;
    // Each int key gets its own number, 10, 11, 12 and so on. If two entries shared one key, the
    // later write would replace the earlier one and the read-back would fail.
    int value = 10;
    for (const auto s : kIntSettings) write_setting(*fx.engine, s, value++);
    write_setting(*fx.engine, kVolumeSetting, -40.0f);
    // The engine goes first, so nothing it does with the store can come after the flush that the
    // second half relies on.
    fx.engine.reset();
    store.flush_and_wait();
  }
  // A new store and a new engine on the same path: whatever they read can only have come through
  // the file.
  SettingsStore reopened({file, 1.0});
  EngineFixture fx;
  fx.engine->set_settings(&reopened);
  int value = 10;
  for (const auto s : kIntSettings) EXPECT_EQ(read_setting(*fx.engine, s), value++) << s.key;
  EXPECT_EQ(read_setting(*fx.engine, kVolumeSetting), -40.0f);
  // Reading the float key as an int gives 0 and not -40, so the type survives the restart along
  // with the value.
  EXPECT_EQ(reopened.get_int("volumen"), 0) << "the volume is a float key";
  fx.engine.reset();
  std::filesystem::remove(file);
}

// No set_settings call is made here. The values written are not zero, so a write that was kept
// anywhere would show in the reads.
TEST(GameSettings, WithoutAStoreReadsGiveZeroAndWritesAreDropped) {
  EngineFixture fx;
  write_setting(*fx.engine, kHighScoreSetting, 5);
  write_setting(*fx.engine, kVolumeSetting, -20.0f);
  flush_settings(*fx.engine);
  EXPECT_EQ(read_setting(*fx.engine, kHighScoreSetting), 0);
  EXPECT_EQ(read_setting(*fx.engine, kVolumeSetting), 0.0f);
}

TEST(ControlTraductionTest, ControlsScreenTextsByLanguage) {
  struct Case {
    int language;
    const char* titulo;
    const char* accion6;
    const char* accion9;
  };
  // Languages 0 and 1 have texts. Language 2 has none, and there the component must leave each
  // widget's text alone.
  const Case cases[] = {
      {0, "CONTROLS", "Cancel", "Start, Pause"},
      {1, "CONTROLES", "Atras, Salir", "Empezar, Pausar"},
      {2, "as given", "as given", "as given"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    StoredEngine e;
    e.store.set_int("Language", c.language);
    auto& tr = e.fx.make("Controls").add<ControlTraduction>();
    // Pointers to members let one loop fill all the widget fields. A widget added to the component
    // needs an entry here, or it stays an empty reference in this test.
    ObjectRef ControlTraduction::*widgets[] = {&ControlTraduction::Titulo,  &ControlTraduction::accion1,
                                               &ControlTraduction::accion2, &ControlTraduction::accion3,
                                               &ControlTraduction::accion4, &ControlTraduction::accion5,
                                               &ControlTraduction::accion6, &ControlTraduction::accion7,
                                               &ControlTraduction::accion8, &ControlTraduction::accion9};
    for (auto w : widgets) {
      SceneObject& o = e.fx.make("line");
      // The starting text differs from every translation, so a widget that was not written is easy
      // to tell.
      o.add<Text>().set_text("as given");
      tr.*w = &o;
    }
    // Cleared after the loop, so the frame below has to get past an empty reference between filled
    // ones. For this reason accion4 is not among the texts checked.
    tr.accion4 = ObjectRef{};  // a missing widget is skipped
    e.fx.frames(1);
    EXPECT_EQ(tr.lang_number, c.language);
    EXPECT_EQ(tr.Titulo->get<Text>()->text, c.titulo);
    EXPECT_EQ(tr.accion6->get<Text>()->text, c.accion6);
    EXPECT_EQ(tr.accion9->get<Text>()->text, c.accion9);
    if (c.language == 1) {
      EXPECT_EQ(tr.accion3->get<Text>()->text, "Caminar, Aferrar");
      EXPECT_EQ(tr.accion8->get<Text>()->text, "Bloques Magicos");
    }
    // Overwrites the title from outside. After one more frame language 0 turns "changed" back into
    // "CONTROLS", while language 2 keeps "changed" because it writes nothing.
    tr.Titulo->get<Text>()->set_text("changed");
    e.fx.frames(1);
    EXPECT_EQ(tr.Titulo->get<Text>()->text, c.language == 2 ? "changed" : c.titulo) << "written every frame";
  }
}

TEST(ControlAudioSettingTest, MirrorsTheKeyEveryPhysicsStep) {
  StoredEngine e;
  auto& audio = e.fx.make("Audio").add<ControlAudioSetting>();
  // The component starts at 1 while an absent key reads 0, so the drop to 0 proves that the key
  // was really copied.
  EXPECT_EQ(audio.audio_on, 1);
  e.fx.frames(3);
  EXPECT_EQ(audio.audio_on, 0) << "an absent key reads 0";
  e.store.set_int("AudioSetting", 1);
  // A physics step is 0.02 s and a frame 1/60 s, so a single frame may pass without a step. Two
  // frames last 0.033 s and hold at least one.
  e.fx.frames(2);
  EXPECT_EQ(audio.audio_on, 1);
}

// Scenes of their own: exits by build index and by name, a survivor, the marker components.
class SceneExits : public ::testing::Test {
 protected:
  // Writes a small content folder with five scenes. In both exit scenes a crate and the hero fall
  // onto separate exits, the crate from lower down, so that it arrives first and shows what a
  // non-player does.
  SceneExits() {
    const std::string box = R"({"type": "BoxCollider", "size": [1, 1]})";
    const std::string pad = R"({"type": "BoxCollider", "size": [2, 0.5]})";
    // Builds the JSON of a falling box. The tag is the difference the exits judge by, and the
    // ContactProbe counts touches so that a test knows when the box has arrived.
    auto faller = [&](const char* name, const char* tag, float x, float y) {
      return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) +
             ", " + std::to_string(y) + R"(], "components": [{"type": "Body"}, )" + box +
             R"(, {"type": "ContactProbe"}]})";
    };
    // The pads are solid and their tops lie at 0.25. The crate's underside starts at 0.7 and the
    // hero's at 3.5, so the crate falls 0.45 and the hero 3.25.
    const std::string exit_scene =
        std::string(R"({"objects": [)") + R"({"name": "ExitA", "position": [-5, 0], "components": [)" + pad +
        R"(, {"type": "TestScript"}]},)" + R"({"name": "ExitB", "position": [5, 0], "components": [)" + pad +
        R"(, {"type": "TestScript"}]},)" + faller("Crate", "Enemy", -5, 1.2f) + "," + faller("Hero", "Player", 5, 4) +
        "]}";
    // These boxes are triggers with their tops at 1, so the fallers pass into them. The crate has
    // 0.5 to fall and the hero 3.5.
    const std::string warp_scene =
        std::string(R"({"objects": [)") +
        R"({"name": "WarpA", "position": [-5, 0], "components": [{"type": "BoxCollider", "size": [2, 2], "trigger": true},)" +
        R"( {"type": "AudioSource"}, {"type": "WarpTest", "WorldTeleport": "after", "SoundWarp": "theme_victory", "FXEnemy": "."}]},)" +
        R"({"name": "WarpB", "position": [5, 0], "components": [{"type": "BoxCollider", "size": [2, 2], "trigger": true},)" +
        R"( {"type": "AudioSource"}, {"type": "WarpTest", "WorldTeleport": "after", "SoundWarp": "theme_victory", "FXEnemy": "."}]},)" +
        faller("Crate", "Enemy", -5, 2) + "," + faller("Hero", "Player", 5, 5) + "]}";
    // The order sets the build indexes, counted from 0: exit_at_3 must stay at 3 and after at 4,
    // because TestScript goes by index. WarpTest goes by name and does not depend on it.
    folder.write("project.json", R"({"build_order": ["keep", "s1", "warp", "exit_at_3", "after"]})");
    folder.write("scenes/keep.json", R"({"objects": [
      {"name": "Keeper", "components": [{"type": "DontDestroy"}, {"type": "PerfilCargado"}, {"type": "XBOXLIVELOG"}]},
      {"name": "Other"}]})");
    folder.write("scenes/s1.json", R"({"objects": []})");
    folder.write("scenes/warp.json", warp_scene);
    folder.write("scenes/exit_at_3.json", exit_scene);
    folder.write("scenes/after.json", R"({"objects": [{"name": "Arrived"}]})");
  }
  TempContent folder;
};

TEST_F(SceneExits, TestScriptLoadsTheNextIndexOnlyForThePlayer) {
  GameStage stage(folder.root());
  stage.load("exit_at_3");
  stage.frames(1);
  // TestScript has taken the active index, 3, and the one after it, 4, by the end of the first
  // frame.
  EXPECT_EQ(stage.on<TestScript>("ExitA").MundoActual, 3);
  EXPECT_EQ(stage.on<TestScript>("ExitA").Cambio, 4);
  // Both loops share this counter, so an exit that never fires ends in a failed check and not in
  // an endless loop.
  int frames = 0;
  while (stage.on<ContactProbe>("Crate").contact_begins == 0 && frames++ < 120) stage.frames(1);
  ASSERT_GT(stage.on<ContactProbe>("Crate").contact_begins, 0) << "the crate landed on its exit";
  // One more frame, so that a load wrongly asked for by the crate's contact would have time to
  // show.
  stage.frames(1);
  EXPECT_EQ(stage.engine().scenes().active_index(), 3) << "only the player leaves";
  while (stage.engine().scenes().active_index() == 3 && frames++ < 240) stage.frames(1);
  EXPECT_EQ(stage.engine().scenes().active_index(), 4);
  EXPECT_NE(stage.engine().find("Arrived"), nullptr);
}

TEST_F(SceneExits, WarpPlaysItsSoundAndLoadsTheNamedSceneForThePlayer) {
  GameStage stage(folder.root());
  stage.load("warp");
  int frames = 0;
  while (stage.on<ContactProbe>("Crate").trigger_begins == 0 && frames++ < 120) stage.frames(1);
  // Stops the test here if the crate never arrived, since the checks that nothing happened would
  // then pass without meaning anything.
  ASSERT_GT(stage.on<ContactProbe>("Crate").trigger_begins, 0) << "the crate fell into its warp";
  stage.frames(1);
  EXPECT_EQ(stage.engine().scenes().active_name(), "warp") << "only the player warps";
  // The sound is held back along with the load: a crate in the warp causes neither.
  EXPECT_TRUE(stage.audio().events_of("WarpA").empty());
  while (stage.engine().scenes().active_name() == "warp" && frames++ < 240) stage.frames(1);
  EXPECT_EQ(stage.engine().scenes().active_name(), "after");
  // The warp scene is gone by now, but the recorded audio events can still be looked up by the
  // object's name.
  const auto sounds = stage.audio().events_of("WarpB");
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front().kind, AudioEvent::Kind::play);
  EXPECT_EQ(sounds.front().clip, "theme_victory");
  EXPECT_FALSE(sounds.front().loop);
}

TEST_F(SceneExits, DontDestroyKeepsItsObjectThroughALoad) {
  GameStage stage(folder.root());
  stage.load("keep");
  stage.frames(1);
  // Scene s1 has no objects of its own, so anything found afterwards was carried over from keep.
  // Other, without DontDestroy, shows that a load does drop ordinary objects.
  ASSERT_TRUE(stage.engine().scenes().load("s1"));
  stage.frames(1);
  EXPECT_EQ(stage.engine().scenes().active_name(), "s1");
  EXPECT_NE(stage.engine().find("Keeper"), nullptr);
  EXPECT_EQ(stage.engine().find("Other"), nullptr);
}

}  // namespace
}  // namespace torvund::testing::game_state
