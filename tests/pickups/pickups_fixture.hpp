#pragma once

// A stage for the pickup and magic tests: the game's real content folder (its layers,
// gravity, animations, sounds and templates) with the well-known objects built in code and a
// stand-in hero that the tests move by hand. Nothing has run yet: the first frame is the
// test's.

#include <string>
#include <string_view>

#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "pickups/cristal_system.hpp"
#include "pickups/magic_objects_system.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/render/camera.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing::pickups {

class PickupStage : public Stage {
 public:
  // Where the magic-object system and the crystal count come from: objects made here, or
  // the game's "PickupsHud" template.
  enum class Hud { code, content };

  explicit PickupStage(Hud hud = Hud::code) : Stage(TORVUND_CONTENT_DIR) {
    // A camera at the origin sees x in about -8.9..8.9 and y in -5..5.
    SceneObject& camera = make("Main Camera");
    camera.set_position({0.0f, 0.0f, -10.0f});
    camera.add<Camera>();
    control_ = &make("Control").add<ControlGeneralJuego>();
    lives_ = &make("Heart_Torvund").add<LifeSystem>();
    if (hud == Hud::code) {
      magic_ = &make("MagicObjectSystem").add<MagicObjectsSystem>();
      crystals_ = &make("Talismanes").add<CristalSystem>();
    } else {
      place("PickupsHud", {});
      magic_ = &on<MagicObjectsSystem>("MagicObjectSystem");
      crystals_ = &on<CristalSystem>("Talismanes");
    }

    // The hero stand-in hangs where it is put (no gravity) unless a test gives it weight.
    hero_ = &make("Torvund_player");
    hero_->set_tag("Player");
    hero_->set_layer(layer("Player"));
    hero_->set_position(kAway);
    hero_body_ = &hero_->add<Body>();
    hero_body_->add_constraints(Body::freeze_rotation);
    hero_body_->set_gravity_scale(0.0f);
    hero_->add<BoxCollider>(Vec2{0.6f, 1.2f});
  }
  // Far from everything a test places, inside no view.
  static constexpr Vec3 kAway{-100.0f, -100.0f, 0.0f};

  // The hero teleported: a trigger it now overlaps begins in the next physics step.
  void hero_to(Vec3 at) {
    hero_->set_position(at);
    hero_body_->set_velocity({0.0f, 0.0f});
  }
  // Static ground tagged "Suelo" on the "Ground" layer, its top at `top`.
  SceneObject& ground(float top, float x = 0.0f, float width = 20.0f) {
    SceneObject& g = make("Ground");
    g.set_tag("Suelo");
    g.set_layer(layer("Ground"));
    g.set_position({x, top - 0.5f, 0.0f});
    g.add<BoxCollider>(Vec2{width, 1.0f});
    return g;
  }
  // An object of this name is in the scene (not yet removed).
  bool exists(std::string_view name) const { return find(name) != nullptr; }
  static bool gone(const SceneObject* o) { return o == nullptr; }

  ControlGeneralJuego& control() const { return *control_; }
  LifeSystem& lives() const { return *lives_; }
  MagicObjectsSystem& magic() const { return *magic_; }
  CristalSystem& crystals() const { return *crystals_; }
  SceneObject& hero() const { return *hero_; }
  Body& hero_body() const { return *hero_body_; }

 private:
  ControlGeneralJuego* control_ = nullptr;
  LifeSystem* lives_ = nullptr;
  MagicObjectsSystem* magic_ = nullptr;
  CristalSystem* crystals_ = nullptr;
  SceneObject* hero_ = nullptr;
  Body* hero_body_ = nullptr;
};

}  // namespace torvund::testing::pickups
