// Stage 2, the old graveyard and the ruined chapel, played by the game binary from scripted
// input and read back from its state dumps: the main route from the yard to the victory tally
// and the story of the ruined hills that follows it (every hazard passed, the book, the crystal
// and the lock, seven enemies shot down), and the round trip through the mausoleum that opens
// the secret floor and its hidden ledge.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/field_traits.hpp"
#include "tests/support/dump_reading.hpp"
#include "tests/support/game_run.hpp"

namespace torvund::testing {
namespace {

namespace fs = std::filesystem;

// Frames of the scripted routes (tests/fixtures/scripts/stage2_*.json), 60 a second.
constexpr int kBeforeTheGate = 6059;     // one frame before the hero walks into the stage's end
constexpr int kAfterTheTally = 7140;     // the tally accepted at 6961, its scene load 2 s later
constexpr int kSwitchThrown = 1040;      // in the crypt, just after pushing up on the altar's switch
constexpr int kOnTheHiddenLedge = 2237;  // back in stage 2 at the door, up the secret floor, at the ledge's end

GameRun play(const std::string& script, int frames) {
  return play_game(fs::path(TORVUND_TEST_FIXTURES) / "scripts" / script, frames, "--scene stage_2");
}

int stat_int(const Json& state, const char* key) { return state["statics"][key].get<int>(); }
bool stat_bool(const Json& state, const char* key) { return state["statics"][key].get<bool>(); }

TEST(Stage2Run, TheMainRouteTakesEveryObstacleAndEndsInTheTally) {
  const GameRun before = play("stage2_route.json", kBeforeTheGate);
  const Json& a = before.state;
  ASSERT_TRUE(a.is_object());
  ASSERT_EQ(a["scene"], "stage_2");

  const Json* hero = dump_object(a, "Torvund_player");
  ASSERT_NE(hero, nullptr);
  EXPECT_GT((*hero)["position"][0].get<float>(), 228.0f) << "at the cemetery gate";
  EXPECT_EQ(stat_int(a, "LifeSystem.lifeNumbers"), 3) << "lives lost on the way were won back";

  // The chapel: the book taken, the crystal taken, both locks of the passage opened with it
  // (the count stays), the secret floor still closed on this route.
  EXPECT_TRUE(stat_bool(a, "MagicObjectsSystem.Libro"));
  EXPECT_EQ(dump_object(a, "MagicLibro"), nullptr);
  EXPECT_EQ(stat_int(a, "CristalSystem.Cristales"), 2);
  EXPECT_EQ(dump_object(a, "Cristal2"), nullptr);
  for (const char* lock : {"Lock1", "Lock2"}) {
    const Json* l = dump_object(a, lock);
    ASSERT_NE(l, nullptr) << lock;
    EXPECT_FALSE((*l)["active"].get<bool>()) << lock;
  }
  EXPECT_FALSE(stat_bool(a, "ControlGeneralJuego.secretFloor"));
  const Json* step = dump_component(dump_object(a, "SecretStep1"), "BoxCollider");
  ASSERT_NE(step, nullptr);
  EXPECT_FALSE((*step)["enabled"].get<bool>()) << "secret-floor steps stay out of the way";

  // Seven enemies shot down, their souls and the stage's own counted; the last checkpoint.
  for (const char* enemy : {"Walker1", "Walker2", "Walker3", "Walker4", "Shooter1", "Shooter2", "Shooter3"})
    EXPECT_EQ(dump_object(a, enemy), nullptr) << enemy;
  EXPECT_EQ(stat_int(a, "ControlGeneralJuego.souls_collected"), 8) << "each enemy's and the chapel's";
  const Json* control = dump_component(dump_object(a, "Control"), "ControlGeneralJuego");
  ASSERT_NE(control, nullptr);
  EXPECT_NEAR((*control)["fields"]["Checkpoint"][0].get<float>(), 203.0f, 1e-3f);
  const int score = stat_int(a, "ControlGeneralJuego.MyScore");
  const int bonus = (*control)["fields"]["BonusCount"].get<int>();
  const int souls = stat_int(a, "ControlGeneralJuego.souls_collected");
  EXPECT_GT(score, 1000);
  EXPECT_GT(bonus, 0);

  // The gate opens the tally; the accepted total carries into the next scene of the build.
  const GameRun after = play("stage2_route.json", kAfterTheTally);
  const Json& b = after.state;
  ASSERT_TRUE(b.is_object());
  EXPECT_EQ(b["scene"], "story_hills");
  EXPECT_EQ(b["build_index"], build_index_of("stage_2") + 1) << "the tally loads the next scene of the build";
  const int total = (score + 9) / 10 * 10 + bonus + souls;
  EXPECT_EQ(stat_int(b, "ControlGeneralJuego.MyScore"), total) << "score rounded up to tens, bonus, souls";
  EXPECT_EQ(stat_int(b, "ControlGeneralJuego.ContinuesNum"), 3 + bonus / 101) << "a continue per 101 bonus";
  EXPECT_EQ(stat_int(b, "ControlGeneralJuego.souls_collected"), 0);
  EXPECT_EQ(stat_int(b, "CristalSystem.Cristales"), 0);
  EXPECT_EQ(stat_int(b, "LifeSystem.lifeNumbers"), 3);

  ASSERT_TRUE(after.settings.is_object()) << "the run wrote its settings";
  const Json& ints = after.settings["ints"];
  EXPECT_EQ(ints["LastScore"], total);
  EXPECT_EQ(ints["ejecuciones"], 7);
  EXPECT_EQ(ints["souls_saved"], souls);
}

TEST(Stage2Run, TheMausoleumSwitchOpensTheSecretFloorBackInTheStage) {
  ASSERT_GE(build_index_of("stage_2_mausoleum"), 0) << "the entrance loads the crypt by name from the build order";

  // Pushing up in the entrance leads into the crypt; pushing up on the altar throws the switch.
  const GameRun crypt = play("stage2_mausoleum.json", kSwitchThrown);
  const Json& c = crypt.state;
  ASSERT_TRUE(c.is_object());
  ASSERT_EQ(c["scene"], "stage_2_mausoleum");
  EXPECT_TRUE(stat_bool(c, "ControlGeneralJuego.secretFloor"));
  const Json* sw = dump_component(dump_object(c, "SwitchMausoleo"), "SwitchMausoleo");
  ASSERT_NE(sw, nullptr);
  EXPECT_TRUE((*sw)["fields"]["sw_on"].get<bool>());
  EXPECT_EQ(dump_object(c, "Ghoul"), nullptr) << "the crypt's ghoul shot down";

  // Out through the iron door: stage 2 again, its secret steps solid and shown, the hidden
  // ledge's continue, life, soul and gems taken.
  const GameRun ledge = play("stage2_mausoleum.json", kOnTheHiddenLedge);
  const Json& d = ledge.state;
  ASSERT_TRUE(d.is_object());
  ASSERT_EQ(d["scene"], "stage_2");
  EXPECT_TRUE(stat_bool(d, "ControlGeneralJuego.secretFloor")) << "the open floor outlasts the scene change";
  for (const char* name : {"SecretStep1", "SecretStep2", "SecretStep3", "SecretStep4"}) {
    const Json* o = dump_object(d, name);
    for (const char* type : {"BoxCollider", "SpriteRenderer"}) {
      const Json* comp = dump_component(o, type);
      ASSERT_NE(comp, nullptr) << name;
      EXPECT_TRUE((*comp)["enabled"].get<bool>()) << name << " " << type;
    }
  }
  const Json* hero = dump_object(d, "Torvund_player");
  ASSERT_NE(hero, nullptr);
  EXPECT_GT((*hero)["position"][0].get<float>(), 25.0f);
  EXPECT_GT((*hero)["position"][1].get<float>(), 11.0f) << "standing on the hidden ledge";
  EXPECT_EQ(stat_int(d, "ControlGeneralJuego.ContinuesNum"), 4);
  EXPECT_NE(dump_object(d, "SecretContinue"), nullptr) << "a continue stays where it is";
  for (const char* taken : {"SecretGem1", "SecretLife", "SecretSoul", "SecretGem2"})
    EXPECT_EQ(dump_object(d, taken), nullptr) << taken;
  // The yard's soul once (it stays taken when the hero comes back out at the door), two in
  // the crypt, the ghoul's, the ledge's.
  EXPECT_EQ(stat_int(d, "ControlGeneralJuego.souls_collected"), 5);
  EXPECT_EQ(stat_int(d, "LifeSystem.lifeNumbers"), 3);
}

}  // namespace
}  // namespace torvund::testing
