#pragma once

// Stages for the platform, door and lock tests: the game's content folder (its templates,
// sounds and layers) with objects made in code and a stand-in for the hero.

#include <string>

#include "game_state/control_general_juego.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing::level {

// The game's content folder, no scene loaded: tests place the game's templates and their own
// objects around a stand-in hero.
class LevelStage : public Stage {
 public:
  LevelStage() : Stage(TORVUND_CONTENT_DIR) {}

  template <class T>
  T& placed(const std::string& name, Vec3 at) {
    return *place(name, at).get<T>();
  }

  // The stand-in hero: tagged and layered as the real one, a dynamic body that does not turn
  // and a 0.8 x 1 box without friction.
  SceneObject& hero(Vec2 at, std::string name = "Torvund_player") {
    SceneObject& o = make(std::move(name));
    o.set_tag("Player");
    o.set_layer(content().layer_named("Player"));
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
};

// Puts a body at a place at once and lets it rest there: no velocity left over.
inline void teleport(SceneObject& o, Vec2 at) {
  o.set_position({at.x, at.y, o.position().z});
  if (auto* b = o.get<Body>()) b->set_velocity({0.0f, 0.0f});
}

}  // namespace torvund::testing::level
