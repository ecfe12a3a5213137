#pragma once

// Stages for the pause, game-over and tally tests: a content folder written per test with a
// small stage of its own (camera, ground, a hero standing on it, the game's heads-up display,
// music, overlay and pause trigger) beside the game's real menu templates and bindings, and helpers to
// press inputs and count what is there.

#include <filesystem>
#include <string>
#include <string_view>

#include "game_state/control_general_juego.hpp"
#include "game_state/control_ost.hpp"
#include "game_state/life_system.hpp"
#include "hero/platformer_character_2d.hpp"
#include "level/clamp_camera.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/runtime/scenes.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing::screens {

enum class PlayerKind { hero, rider };

// The player, made in code before the stage's first frame: the hero (a body frozen in
// rotation, a box, the character component and its ground marker) or, for the motorcycle
// stage, the rider "PlayerMoto" with its body alone.
inline SceneObject& make_player(Engine& e, PlayerKind kind) {
  const bool hero = kind == PlayerKind::hero;
  SceneObject& p = e.world().create(hero ? "Torvund_player" : "PlayerMoto");
  p.set_tag("Player");
  p.set_layer(e.content().layer_named("Player"));
  p.set_position({0.0f, -0.9f, 0.0f});
  p.add<Body>().set_constraints(Body::freeze_rotation);
  p.add<BoxCollider>(hero ? Vec2{0.6f, 1.2f} : Vec2{1.2f, 1.2f});
  if (hero) {
    SceneObject& marker = e.world().create("GroundCheck", &p);
    marker.set_local_position({0.0f, -0.6f, 0.0f});
    const auto ground = static_cast<unsigned>(e.content().layer_named("Ground"));
    p.add<PlatformerCharacter2D>().m_WhatIsGround = LayerMask{1u << ground};
  }
  return p;
}

// Build order: 0 the title, 1 the stage, 2 the stage that follows.
class ScreensContent : public TempContent {
 public:
  ScreensContent() : TempContent({"sounds", "texts", "templates", "animations", "input"}) {
    // The heads-up display brings the second hero's template and all it copies in.
    write("project.json", R"({"build_order": ["open_title_01", "screens_stage", "next_stage"],
      "layers": ["Default", "Ground", "Player", "Enemy", "Trigger", "Particles", "Player2"],
      "ignore_collisions": [["Player", "Player"]], "gravity": [0, -9.81]})");
    write("scenes/open_title_01.json", R"({"objects": []})");
    write("scenes/next_stage.json", R"({"objects": []})");
    write("scenes/screens_stage.json", R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "ClampCamera"}]},
    {"name": "Ground", "layer": "Ground", "position": [0, -2], "components": [{"type": "BoxCollider", "size": [60, 1]}]},
    {"template": "HUD"},
    {"template": "ControlMusic"},
    {"name": "FadeInScreen", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "FadeIn", "fadeValue": 0}]},
    {"template": "PauseControl"}
  ]})");
  }
};

// The stage loaded and nothing run yet: the first frame is the test's. (The content folder is
// a base, so it is written before the stage reads it.)
class ScreensStage : private ScreensContent, public Stage {
 public:
  explicit ScreensStage(PlayerKind player = PlayerKind::hero) : Stage(ScreensContent::root()) {
    load("screens_stage");
    make_player(engine(), player);
  }

  ControlGeneralJuego& control() const { return on<ControlGeneralJuego>("Control"); }
  LifeSystem& lives() const { return on<LifeSystem>("Heart_Torvund"); }
  ControlOST& music() const { return on<ControlOST>("ControlMusic"); }
  ClampCamera& camera() const { return on<ClampCamera>("Main Camera"); }
  float time_scale() const { return engine().time().time_scale(); }
  const std::string& scene() const { return engine().scenes().active_name(); }
};

}  // namespace torvund::testing::screens
