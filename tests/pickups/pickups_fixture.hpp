#pragma once

// A stage for the pickup and magic tests: the game's real content folder (its layers,
// gravity, animations, sounds and templates) with the well-known objects built in code and a
// stand-in hero that the tests move by hand. Nothing has run yet: the first frame is the
// test's.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/game_registry.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "pickups/cristal_system.hpp"
#include "pickups/magic_objects_system.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/content/content_library.hpp"
#include "platform/content/object_desc.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/render/camera.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/scene/static_state.hpp"

namespace torvund::testing::pickups {

class PickupStage {
 public:
  // Where the magic-object system and the crystal count come from: objects made here, or
  // the game's "PickupsHud" template.
  enum class Hud { code, content };

  explicit PickupStage(Hud hud = Hud::code) {
    static_state().reset_all();
    ComponentRegistry registry;
    register_all_components(registry);
    content_ = std::make_unique<ContentLibrary>(TORVUND_CONTENT_DIR, std::move(registry));
    content_->load_project();
    engine_ = std::make_unique<Engine>(*content_, EngineOptions{1});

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
      magic_ = engine_->find("MagicObjectSystem")->get<MagicObjectsSystem>();
      crystals_ = engine_->find("Talismanes")->get<CristalSystem>();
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
  PickupStage(const PickupStage&) = delete;
  PickupStage& operator=(const PickupStage&) = delete;

  // Far from everything a test places, inside no view.
  static constexpr Vec3 kAway{-100.0f, -100.0f, 0.0f};

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->run_frame(1.0 / 60.0);
  }
  // Frames until `done` holds, at most `limit`; the number run, or -1.
  template <class Pred>
  int frames_until(Pred done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    return -1;
  }

  SceneObject& make(std::string name) { return engine_->world().create(std::move(name)); }
  int layer(const std::string& name) const { return content_->layer_named(name); }
  TemplateRef templ(const std::string& name) const { return content_->template_named(name); }
  // A copy of a real template, as the game places one.
  SceneObject& place(const std::string& name, Vec3 at) {
    const TemplateRef t = templ(name);
    SceneObject* o = engine_->instantiate(t, at, t.desc()->rotation);
    if (o == nullptr) throw std::runtime_error("no template " + name);
    return *o;
  }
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
  bool exists(std::string_view name) const { return engine_->find(name) != nullptr; }
  static bool gone(const SceneObject* o) { return o == nullptr; }

  Engine& engine() const { return *engine_; }
  ContentLibrary& content() const { return *content_; }
  ControlGeneralJuego& control() const { return *control_; }
  LifeSystem& lives() const { return *lives_; }
  MagicObjectsSystem& magic() const { return *magic_; }
  CristalSystem& crystals() const { return *crystals_; }
  SceneObject& hero() const { return *hero_; }
  Body& hero_body() const { return *hero_body_; }
  RecordingAudioDevice& audio() const { return *engine_->service<AudioSystem>().recording(); }
  int plays_of(std::string_view owner, std::string_view clip) const {
    int n = 0;
    for (const auto& e : audio().events_of(owner)) n += e.kind == AudioEvent::Kind::play && e.clip == clip;
    return n;
  }

 private:
  std::unique_ptr<ContentLibrary> content_;
  std::unique_ptr<Engine> engine_;
  ControlGeneralJuego* control_ = nullptr;
  LifeSystem* lives_ = nullptr;
  MagicObjectsSystem* magic_ = nullptr;
  CristalSystem* crystals_ = nullptr;
  SceneObject* hero_ = nullptr;
  Body* hero_body_ = nullptr;
};

}  // namespace torvund::testing::pickups
