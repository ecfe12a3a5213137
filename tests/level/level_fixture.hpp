#pragma once

// Stages for the platform, door and lock tests: the game's content folder (its templates,
// sounds and layers) with objects made in code, a stand-in for the hero, and a way to count
// the sounds a source played.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game_state/control_general_juego.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/content/content_library.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/runtime/engine.hpp"
#include "tests/support/engine_fixture.hpp"

namespace torvund::testing::level {

inline constexpr double kFrame60 = 1.0 / 60.0;

// An engine on the game's content folder, no scene loaded: tests place the game's templates
// and their own objects. Game-wide static state starts from its initial values.
class LevelStage : public EngineFixture {
 public:
  LevelStage() : EngineFixture(TORVUND_CONTENT_DIR) {
    content->load_project();
    engine = std::make_unique<Engine>(*content, EngineOptions{1});
  }

  void frames(int n, double seconds = kFrame60) {
    for (int i = 0; i < n; ++i) engine->run_frame(seconds);
  }
  // Frames until `done` holds (checked after each), at most `limit`; -1 if it never did.
  template <class Done>
  int frames_until(Done done, int limit = 600, double seconds = kFrame60) {
    for (int i = 1; i <= limit; ++i) {
      engine->run_frame(seconds);
      if (done()) return i;
    }
    return -1;
  }

  // A copy of one of the game's templates, keeping the template's own rotation.
  SceneObject& place(const std::string& name, Vec3 at) {
    const TemplateRef t = content->template_named(name);
    SceneObject* o = engine->instantiate(t, at, t.desc()->rotation);
    if (o == nullptr) throw std::runtime_error("no template " + name);
    return *o;
  }
  template <class T>
  T& placed(const std::string& name, Vec3 at) {
    return *place(name, at).get<T>();
  }

  // The stand-in hero: tagged and layered as the real one, a dynamic body that does not turn
  // and a 0.8 x 1 box without friction.
  SceneObject& hero(Vec2 at, std::string name = "Torvund_player") {
    SceneObject& o = make(std::move(name));
    o.set_tag("Player");
    o.set_layer(content->layer_named("Player"));
    o.set_position({at.x, at.y, 0.0f});
    o.add<Body>().set_constraints(Body::freeze_rotation);
    o.add<BoxCollider>(Vec2{0.8f, 1.0f}).set_friction(0.0f);
    return o;
  }
  // A dynamic 0.5 box that is not a hero.
  SceneObject& crate(Vec2 at, std::string name = "Crate") {
    SceneObject& o = make(std::move(name));
    o.set_position({at.x, at.y, 0.0f});
    o.add<Body>();
    o.add<BoxCollider>(Vec2{0.5f, 0.5f});
    return o;
  }
  // "Control" with the game state (its display objects are missing, which it allows).
  ControlGeneralJuego& control() { return make("Control").add<ControlGeneralJuego>(); }

  RecordingAudioDevice& audio() { return *engine->service<AudioSystem>().recording(); }
  // How often the object's sources started `clip`.
  int plays(std::string_view owner, std::string_view clip) {
    int n = 0;
    for (const auto& e : audio().events_of(owner)) n += e.kind == AudioEvent::Kind::play && e.clip == clip;
    return n;
  }
};

// Puts a body at a place at once and lets it rest there: no velocity left over.
inline void teleport(SceneObject& o, Vec2 at) {
  o.set_position({at.x, at.y, o.position().z});
  if (auto* b = o.get<Body>()) b->set_velocity({0.0f, 0.0f});
}

}  // namespace torvund::testing::level
