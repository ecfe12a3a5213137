#pragma once

// A boss fight built in code on the game's content: the well-known objects a boss finds (the
// camera it waits on, the score, the music, the canvas, the hero) and the hero's magic shots.

#include <string>
#include <string_view>

#include "game_state/control_general_juego.hpp"
#include "game_state/control_ost.hpp"
#include "level/clamp_camera.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {

struct BossArena {
  Stage s;
  ClampCamera* camera = nullptr;
  ControlOST* music = nullptr;
  SceneObject* canvas = nullptr;
  SceneObject* hero = nullptr;

  explicit BossArena(std::uint64_t seed = 1) : s(TORVUND_CONTENT_DIR, options(seed)) {
    camera = &s.make("Main Camera").add<ClampCamera>();
    s.make("Control").add<ControlGeneralJuego>();
    SceneObject& m = s.make("ControlMusic");
    m.add<AudioSource>();
    music = &m.add<ControlOST>();
    music->BattleTheme = SoundClip("theme_battle");
    music->VictoryTheme = SoundClip("theme_victory");
    canvas = &s.make("Canvas");
    hero = &s.make("Torvund_player");
    hero->set_position({-4.0f, -2.0f, 0.0f});
  }

  // What the arena's barrier does when the hero touches it.
  void lock() {
    music->PlayBossMusic();
    camera->SwitchCamBoss();
  }

  // A magic shot of the hero's, overlapping `at` from the next physics step on.
  SceneObject& shot(std::string_view tag, Vec3 at) {
    SceneObject& o = s.make(std::string(tag) + "Shot");
    o.set_tag(std::string(tag));
    o.set_position(at);
    Body& body = o.add<Body>();
    body.set_gravity_scale(0.0f);
    o.add<CircleCollider>(0.2f, true);
    return o;
  }

  static StageOptions options(std::uint64_t seed) {
    StageOptions o;
    o.seed = seed;
    return o;
  }

  int score() const { return ControlGeneralJuego::MyScore; }
  // Frames until a copy of `name` is in the scene, at most `limit`; -1 when none came.
  int frames_until_copy(const std::string& name, int limit = 600) {
    return s.frames_until([&] { return s.count(name) > 0; }, limit);
  }
};

}  // namespace torvund::testing
