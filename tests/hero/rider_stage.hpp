#pragma once

// A stage for the motorcycle's tests: the game's heads-up display scene (score, spell bar,
// lives, music) with its feeder off and no hero on foot, the main camera with its ClampCamera,
// a floor, and the game's own rider "PlayerMoto" and aiming pointer "PointerMoto" copied from
// their templates. Nothing of the test has run yet: its first frame is the test's.

#include <string>

#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "hero/control_pointer_moto.hpp"
#include "hero/moto_player.hpp"
#include "level/clamp_camera.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/ui/bar.hpp"
#include "tests/game_state/game_state_fixture.hpp"

namespace torvund::testing::hero {

class RiderStage : public game_state::GameStage {
 public:
  static constexpr Vec3 kRiderAt{0.0f, -2.0f, 0.0f};

  RiderStage() : GameStage(TORVUND_CONTENT_DIR) {
    load("hud_test");
    object("Feed").set_active(false);
    engine().remove(&object("Torvund_player"));
    frames(1);
    object("Main Camera").add<ClampCamera>();
    SceneObject& floor = engine().world().create("Road");
    floor.set_layer(engine().content().layer_named("Ground"));
    floor.set_position({0.0f, kRiderAt.y - 1.2f, 0.0f});
    floor.add<BoxCollider>(Vec2{40.0f, 1.0f});
    pointer = engine().instantiate(content().template_named("PointerMoto"), {});
    pointer->set_name("PointerMoto");
    rider = engine().instantiate(content().template_named("PlayerMoto"), kRiderAt);
    rider->set_name("PlayerMoto");  // as the stage places it, not as a copy
    moto = rider->get<MotoPlayer>();
    moto->pointerShoot = pointer;
  }

  // Lets the pointer go anywhere, so a test can put it where it likes.
  void free_pointer() {
    auto& p = *pointer->get<ControlPointerMoto>();
    p.minX = p.minY = -100.0f;
    p.maxX = p.maxY = 100.0f;
  }
  // Holds a named button or axis from the next frame on.
  void hold(const std::string& button, bool down = true) {
    engine().input().queue({InputEvent::Kind::button, button, down ? 1.0f : 0.0f});
  }
  void axis(const std::string& name, float value) { engine().input().queue({InputEvent::Kind::axis, name, value}); }

  // A hazard's trigger volume laid over the rider, entered at the next physics step.
  SceneObject& hazard(const std::string& tag, const std::string& name = "Hazard") {
    SceneObject& o = engine().world().create(name);
    o.set_tag(tag);
    o.set_position(rider->position());
    o.add<BoxCollider>(Vec2{1.0f, 1.0f}, true);
    return o;
  }
  // Runs until the rider has felt what was laid on it (frames without a physics step exist).
  void step() { frames(2); }

  Body& body() const { return *rider->get<Body>(); }
  ControlGeneralJuego& control() const { return on<ControlGeneralJuego>("Control"); }
  LifeSystem& lives() const { return on<LifeSystem>("Heart_Torvund"); }
  ClampCamera& camera() const { return on<ClampCamera>("Main Camera"); }
  Bar& spell_bar() const { return on<Bar>("Scrollbar"); }
  int copies(const std::string& name) const {
    int n = 0;
    for (const auto& o : engine().world().objects())
      if (!o->removed() && o->name() == name + "(Clone)") ++n;
    return n;
  }
  SceneObject* copy(const std::string& name) const { return engine().find(name + "(Clone)"); }
  // Plays of `clip` on the rider's source so far.
  int plays(const std::string& clip) const {
    int n = 0;
    for (const AudioEvent& e : audio().events())
      if (e.kind == AudioEvent::Kind::play && e.owner == "PlayerMoto" && e.clip == clip) ++n;
    return n;
  }
  float now() const { return engine().time().time(); }

  SceneObject* rider = nullptr;
  SceneObject* pointer = nullptr;
  MotoPlayer* moto = nullptr;
};

}  // namespace torvund::testing::hero
