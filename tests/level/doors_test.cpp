// Locks, the door sign, the exit doors and the mausoleum on the real engine, frame by frame.
// Doors and the entrance load scenes, so they play in a content folder of the test's own:
// the game's templates and sounds, a stage with the overlay, a stand-in hero and each exit,
// and the scenes they lead to.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/fade_in.hpp"
#include "level/alternative_doors.hpp"
#include "level/candado.hpp"
#include "level/door1_script.hpp"
#include "level/door2_script.hpp"
#include "level/entrada_mausoleo.hpp"
#include "level/switch_mausoleo.hpp"
#include "level/switch_plaform.hpp"
#include "pickups/cristal_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/scenes.hpp"
#include "tests/game_state/game_state_fixture.hpp"
#include "tests/level/level_fixture.hpp"

namespace torvund::testing::level {
namespace {

using testing::game_state::GameStage;
using testing::game_state::TempContent;

// Moves the hero to `at`, keeping whatever constraints its body has.
void put(SceneObject& hero, Vec2 at) { teleport(hero, at); }

// Queues a value for the engine's own axis, as opposed to the named-input axis of the same name
// that InputEvent::Kind::axis sets. It takes effect in a later frame, so run frames after it; the
// switch test queues 0 to let go.
void push_device_axis(Engine& e, float value) {
  e.input().queue({InputEvent::Kind::device_axis, "XboxLeftStickVertical", value});
}

// ---- lock ---------------------------------------------------------------------------------

class CandadoTest : public ::testing::Test {
 protected:
  // The hero waits 5 units to the left without gravity, so it stays exactly where a test puts it
  // and touches the lock only through touch().
  CandadoTest() {
    crystals = &stage.make("Talismanes").add<CristalSystem>();
    lock = &stage.placed<Candado>("Candado", {0.0f, 0.0f, 0.0f});
    hero = &stage.hero({-5.0f, 0.0f});
    hero->get<Body>()->set_gravity_scale(0.0f);
    stage.frames(2);
  }
  // Only the start of a contact counts, so a second touch needs leave() in between. The two frames
  // run here are part of any delay counted from the touch.
  void touch() {
    put(*hero, {-0.7f, 0.0f});  // overlapping the lock's side: a contact begins
    stage.frames(2);
  }
  void leave() {
    put(*hero, {-5.0f, 0.0f});
    stage.frames(2);
  }
  // Counted under the lock object's name, so other sounds and other objects do not disturb the
  // number.
  int unlock_sounds() { return stage.plays(lock->object().name(), "level_lock_open"); }

  LevelStage stage;
  CristalSystem* crystals = nullptr;
  Candado* lock = nullptr;
  SceneObject* hero = nullptr;
};

TEST_F(CandadoTest, OpensOnATouchWithACrystalAndKeepsTheCrystal) {
  touch();
  // A full second, five times the opening delay, so a lock that opened late without a crystal
  // would be caught too.
  stage.frames(60);
  EXPECT_TRUE(lock->object().active_self()) << "no crystal: nothing";
  EXPECT_FALSE(lock->HaveCristal);
  EXPECT_EQ(unlock_sounds(), 0);

  leave();
  // The count is static and shared by all locks. The lock copies it into HaveCristal during its
  // frame, so a frame must pass before the touch.
  CristalSystem::Cristales = 1;
  stage.frames(1);
  EXPECT_TRUE(lock->HaveCristal);
  touch();
  EXPECT_EQ(unlock_sounds(), 1);
  EXPECT_TRUE(lock->object().active_self()) << "it sounds first";
  // The delay of 0.2 s is 12 frames and touch() has already used 2, which leaves about 10; the
  // bounds allow one frame either way.
  const int gone = stage.frames_until([&] { return !lock->object().active_self(); }, 60);
  EXPECT_GE(gone, 9);
  EXPECT_LE(gone, 11) << "0.2 s after the touch";
  EXPECT_EQ(CristalSystem::Cristales, 1) << "one crystal opens every lock";
  EXPECT_EQ(crystals->PublicCristales, 1);
}

TEST_F(CandadoTest, EveryNewTouchWhileItOpensSoundsAgain) {
  CristalSystem::Cristales = 1;
  stage.frames(1);
  touch();
  leave();
  touch();
  // Six frames have passed since the first touch, half of the 12 the delay takes, so the lock is
  // still there to be touched again.
  EXPECT_TRUE(lock->object().active_self());
  EXPECT_EQ(unlock_sounds(), 2);
  stage.frames(15);
  EXPECT_FALSE(lock->object().active_self());
}

// ---- door sign ----------------------------------------------------------------------------

TEST(Door1ScriptTest, SignShowsBelowFiveUnitsInTheScreenPlane) {
  struct Case {
    Vec3 hero;  // the door stands at (10, 2)
    bool shown;
  };
  // The limit is strict and measured in x and y. From the door at (10, 2), a hero at (13, 6) is 3
  // across and 4 up, exactly 5 away, so the sign stays hidden; at 5.99 it is just under 5 and
  // shows.
  const Case cases[] = {
      {{14.99f, 2.0f, 0.0f}, true},   {{15.0f, 2.0f, 0.0f}, false}, {{5.01f, 2.0f, 0.0f}, true},
      {{13.0f, 6.0f, 0.0f}, false},   {{13.0f, 5.99f, 0.0f}, true}, {{10.0f, -2.99f, 0.0f}, true},
      {{14.99f, 2.0f, -40.0f}, true},  // depth does not count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.hero.x, c.hero.y, c.hero.z}));
    LevelStage stage;
    SceneObject& sign = stage.make("go_letrero");
    // Thirty units away at first, so the opening frame must hide the sign and cannot show it
    // again.
    SceneObject& hero = stage.hero({40.0f, 2.0f});
    hero.get<Body>()->set_gravity_scale(0.0f);
    auto& door = stage.placed<Door1Script>("DoorNext", {10.0f, 2.0f, 0.0f});
    stage.frames(1);
    EXPECT_FALSE(sign.active_self()) << "hidden from the first frame";
    EXPECT_EQ(door.ObjDesactivate.get(), &sign);
    hero.set_position(c.hero);
    stage.frames(1);
    EXPECT_EQ(sign.active_self(), c.shown) << "dist " << door.dist;
  }
}

// ---- exits --------------------------------------------------------------------------------

// Build order: the stage, the scene after it, and the scene the named exits lead to.
class ExitContent : public TempContent {
 public:
  // The templates are copied in so that the exits carry the game's own components and colliders,
  // while the scenes around them stay minimal.
  ExitContent() {
    std::filesystem::copy(std::filesystem::path(TORVUND_CONTENT_DIR) / "templates", root() / "templates",
                          std::filesystem::copy_options::recursive);
    // The order is part of the test: the plain door leads to the scene after the current one,
    // after_exit, and the named exits to crypt. The two targets differ, so a door taking the wrong
    // route is noticed.
    write("project.json", R"({
      "build_order": ["exit_stage", "after_exit", "crypt"],
      "layers": ["Default", "Ground", "Player", "Enemy", "Trigger", "Particles", "Player2"],
      "ignore_collisions": [["Player", "Player"]]
    })");
    // The exits stand 10 units apart, so the hero can touch one without reaching the next. Naming
    // a component again beside a template sets its fields, here the target scene in Cambio.
    write("scenes/exit_stage.json", R"({"objects": [
      {"name": "Control", "components": [{"type": "ControlGeneralJuego"}]},
      {"template": "FadeInScreen"},
      {"name": "Torvund_player", "tag": "Player", "layer": "Player", "position": [-10, 0],
       "components": [{"type": "Body", "gravityScale": 0, "freezeRotation": true},
                      {"type": "BoxCollider", "size": [0.8, 1], "friction": 0}]},
      {"name": "Door", "template": "DoorNext", "position": [0, 0]},
      {"name": "NamedDoor", "template": "DoorNamed", "position": [10, 0],
       "components": [{"type": "AlternativeDoors", "Cambio": "crypt"}]},
      {"name": "Entrance", "template": "EntradaMausoleo", "position": [20, 0],
       "components": [{"type": "EntradaMausoleo", "Cambio": "crypt"}]}
    ]})");
    write("scenes/after_exit.json", R"({"objects": [{"name": "After"}]})");
    write("scenes/crypt.json", R"({"objects": [{"name": "Crypt"}]})");
  }
};

// The exit stage loaded and run past the overlay's own fade.
struct ExitStage {
  // The hero and body pointers belong to the loaded scene. Once an exit has loaded another one
  // they must not be used.
  ExitStage() : stage(content.root()) {
    stage.load("exit_stage");
    hero = &stage.object("Torvund_player");
    body = hero->get<Body>();
    // The overlay clears itself in the scene's first 3 s; exits are used after that here.
    stage.frames(200);
  }
  // Frames until `done` holds (checked after each), at most `limit`; -1 if it never did.
  template <class Done>
  int frames_until(Done done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      stage.frames(1);
      if (done()) return i;
    }
    return -1;
  }
  float fade() const { return stage.on<FadeIn>("FadeInScreen").fadeValue; }
  double now() const { return stage.engine().time().precise_time(); }
  const std::string& scene() const { return stage.engine().scenes().active_name(); }

  // Must stay above stage: members are initialised in the order of declaration, and the stage's
  // constructor is given this folder's root.
  ExitContent content;
  GameStage stage;
  SceneObject* hero = nullptr;
  Body* body = nullptr;
};

// Touching twice loads once, 5 s after the first touch; the hero is held in place meanwhile,
// and the fade runs at the pace of one.
TEST(ExitTest, DoorsLoadOnce5SecondsAfterTheFirstTouch) {
  // The last field tells the doors apart on a second touch: the plain door leaves the hero alone,
  // the named one freezes it again. Neither may start a second load.
  struct Case {
    const char* door;
    Vec2 beside;  // overlapping the door's left side
    const char* target;
    bool refreezes;
  };
  const Case cases[] = {
      {"Door", {-1.1f, 0.0f}, "after_exit", false},
      {"NamedDoor", {8.9f, 0.0f}, "crypt", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.door);
    ExitStage t;
    SceneExit& door = *t.stage.object(c.door).get<SceneExit>();
    ASSERT_EQ(t.fade(), 0.0f);
    put(*t.hero, c.beside);
    double touched = -1.0;
    for (int i = 0; i < 10 && touched < 0.0; ++i) {
      // The clock is read before the frame because the touch is handled inside it; S1 turning
      // false marks the frame that took the exit. All later time limits are measured from this
      // moment.
      const double before = t.now();
      t.stage.frames(1);
      if (!door.S1) touched = before;
    }
    ASSERT_GE(touched, 0.0) << "the touch took the exit";
    EXPECT_EQ(t.body->constraints(), unsigned{Body::freeze_position}) << "position frozen, rotation free";
    const Vec3 held = t.hero->position();
    // Free to move, the hero would travel 0.4 units on each axis in these 6 frames.
    t.body->set_velocity({4.0f, 4.0f});
    t.stage.frames(6);
    EXPECT_NEAR(t.hero->position().x, held.x, 1e-5f) << "the hero cannot move";
    EXPECT_NEAR(t.hero->position().y, held.y, 1e-5f);

    // Let go of it by hand, step away and touch again.
    t.body->set_constraints(Body::freeze_rotation);
    // Three units back ends the contact, so that returning begins a new one.
    put(*t.hero, {c.beside.x - 3.0f, 0.0f});
    t.stage.frames(3);
    put(*t.hero, c.beside);
    t.stage.frames(3);
    EXPECT_EQ(t.body->constraints(), c.refreezes ? unsigned{Body::freeze_position} : unsigned{Body::freeze_rotation});

    // One fade, one load.
    t.stage.frames(50);
    // Roughly a second after the touch, at 0.2 per half second, one fade stands near 0.4 to 0.6,
    // inside both bounds.
    EXPECT_LT(t.fade(), 0.9f) << "a single fadeOUT: +0.2 a half second";
    EXPECT_GT(t.fade(), 0.3f);
    int frames = 0;
    while (t.scene() == "exit_stage" && frames < 600) {
      // The stage is still active here, so the clock must be short of the 5 s mark. This catches a
      // late load, and the check after the loop catches an early one; the cap of 600 frames ends
      // the loop if no load comes.
      EXPECT_LT(t.now(), touched + 5.0 + 1e-6) << "not before 5 s";
      t.stage.frames(1);
      ++frames;
    }
    ASSERT_EQ(t.scene(), c.target);
    EXPECT_GE(t.now(), touched + 5.0 - 1e-6);
    EXPECT_LT(t.now(), touched + 5.0 + 2.0 / 60.0);
    // The second touch came a fraction of a second after the first, so a second load would fall
    // well inside these 400 frames, about 6.7 s, and set the time since loading back to zero.
    t.stage.frames(400);
    EXPECT_EQ(t.scene(), c.target);
    EXPECT_GT(t.stage.engine().time().time_since_load(), 6.0f) << "loaded once";
  }
}

// The entrance reads the engine's own axis, not the named-input layer's, and only while the
// secret floor is closed.
TEST(ExitTest, MausoleumEntranceNeedsAPushUpWhileTheFloorIsClosed) {
  struct Case {
    const char* name;
    bool floor_open;
    float named_axis;
    float device_axis;
    bool enters;
  };
  // The pairs isolate one condition each. A push of 0.01 is too weak and 0.5 is enough, so the
  // threshold lies between them; the row with the floor open has a full push and still must not
  // enter.
  const Case cases[] = {
      {"standing in it", false, 0.0f, 0.0f, false},
      {"the named-input layer's axis only", false, 1.0f, 0.0f, false},
      {"barely pushed", false, 0.0f, 0.01f, false},
      {"pushed down", false, 0.0f, -1.0f, false},
      {"pushed up, floor open", true, 0.0f, 1.0f, false},
      {"pushed up", false, 0.0f, 0.5f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExitStage t;
    auto& entrance = t.stage.on<EntradaMausoleo>("Entrance");
    ControlGeneralJuego::secretFloor = c.floor_open;
    put(*t.hero, {20.0f, -0.2f});
    t.stage.frames(5);
    Engine& e = t.stage.engine();
    // Both events use the same axis name and differ only in kind, which is what separates the two
    // input layers.
    e.input().queue({InputEvent::Kind::axis, "XboxLeftStickVertical", c.named_axis});
    push_device_axis(e, c.device_axis);
    const double pushed = t.now();
    // Two seconds of waiting, ten times the entrance's 0.2 s delay, so -1 means refused and not
    // merely slow.
    const int left = t.frames_until([&] { return t.scene() != "exit_stage"; }, 120);
    if (!c.enters) {
      EXPECT_EQ(left, -1);
      // A refusal must leave no trace: the exit is still unused, the hero has just the frozen
      // rotation its scene gave it, and no fade has begun.
      EXPECT_TRUE(entrance.S1);
      EXPECT_EQ(t.body->constraints(), unsigned{Body::freeze_rotation});
      EXPECT_EQ(t.fade(), 0.0f);
      continue;
    }
    ASSERT_GT(left, 0);
    EXPECT_EQ(t.scene(), "crypt");
    EXPECT_GE(t.now(), pushed + 0.2 - 1e-6) << "0.2 s after the push";
    EXPECT_LT(t.now(), pushed + 0.2 + 2.0 / 60.0);
  }
}

// S1 turning false stops a second load but not the freezing. With the axis still pushed,
// constraints undone by hand come back within two frames. The test runs only 4 frames after the
// push, short of the 12 that the load takes, so the scene is still the same at the end.
TEST(ExitTest, EntranceFreezesTheHeroOnEveryPushedStep) {
  ExitStage t;
  put(*t.hero, {20.0f, -0.2f});
  t.stage.frames(5);
  push_device_axis(t.stage.engine(), 1.0f);
  t.stage.frames(2);
  ASSERT_FALSE(t.stage.on<EntradaMausoleo>("Entrance").S1);
  EXPECT_EQ(t.body->constraints(), unsigned{Body::freeze_position});
  t.body->set_constraints(Body::freeze_rotation);
  t.stage.frames(2);
  EXPECT_EQ(t.body->constraints(), unsigned{Body::freeze_position});
  EXPECT_EQ(t.scene(), "exit_stage");
}

// ---- switch -------------------------------------------------------------------------------

TEST(SwitchMausoleoTest, PushingUpInsideThrowsItOnceAndOpensTheSecretFloor) {
  // The hero stands inside the switch from the start, so the push is the one thing that changes
  // between the quiet first second and the throw.
  LevelStage stage;
  stage.control();
  auto& floor = stage.placed<SwitchPlaform>("SwitchPlaform", {5.0f, 0.0f, 0.0f});
  auto& sw = stage.placed<SwitchMausoleo>("SwitchMausoleo", {0.0f, 0.0f, 0.0f});
  const std::string owner = sw.object().name();
  auto* sprite = sw.object().get<SpriteRenderer>();
  SceneObject& hero = stage.hero({0.0f, 0.0f});
  hero.get<Body>()->set_gravity_scale(0.0f);

  stage.frames(60);
  EXPECT_FALSE(sw.sw_on) << "standing in it is not enough";
  EXPECT_EQ(sprite->sprite, "mausoleum_switch_off");
  EXPECT_FALSE(ControlGeneralJuego::secretFloor);

  push_device_axis(*stage.engine, 1.0f);
  int thrown = -1;
  for (int f = 1; f <= 120; ++f) {
    stage.frames(1);
    const bool on = sprite->sprite == "mausoleum_switch_on";
    // Compared on each of the 120 frames, so neither the picture nor the flag may run ahead of the
    // other, before or after the throw.
    ASSERT_EQ(on, ControlGeneralJuego::secretFloor) << "picture and flag change together, frame " << f;
    if (on && thrown < 0) thrown = f;
  }
  EXPECT_GT(thrown, 0);
  EXPECT_LE(thrown, 2);
  EXPECT_EQ(stage.plays(owner, "level_switch"), 1) << "once, however long the push";
  EXPECT_TRUE(floor.H_object) << "the secret floor shows";

  push_device_axis(*stage.engine, 0.0f);
  // With the axis released and the hero 20 units away, neither a push nor a contact is left. If
  // the cleared flag comes back, it is the thrown switch itself that sets it, and without sounding
  // again.
  teleport(hero, {-20.0f, 0.0f});
  ControlGeneralJuego::secretFloor = false;  // what a crystal pickup does
  stage.frames(5);
  EXPECT_TRUE(sw.sw_on) << "it stays thrown";
  EXPECT_TRUE(ControlGeneralJuego::secretFloor) << "and opens the floor again every frame";
  EXPECT_EQ(stage.plays(owner, "level_switch"), 1);
}

}  // namespace
}  // namespace torvund::testing::level
