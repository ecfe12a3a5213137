#pragma once

// A stage for the camera tests, built in code: the main camera with its ClampCamera, a
// stand-in hero "Torvund_player" (the real hero is a template of its own), and whatever
// marker objects the camera looks for when it is created.

#include <string>
#include <vector>

#include "level/clamp_camera.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/camera.hpp"
#include "platform/runtime/engine.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing::camera {

struct CameraStage : Stage {
  SceneObject* hero = nullptr;
  SceneObject* camera_object = nullptr;
  Camera* camera = nullptr;
  ClampCamera* clamp = nullptr;

  // `markers` are made first, so that the camera's set-up finds them; a hero only when
  // `hero_name` is not empty.
  explicit CameraStage(const std::vector<std::string>& markers = {}, Vec3 hero_at = {},
                       const std::string& hero_name = "Torvund_player", Vec3 camera_at = {0, 0, -10}) {
    for (const std::string& m : markers) make(m);
    if (!hero_name.empty()) {
      hero = &make(hero_name);
      hero->set_tag("Player");
      hero->set_position(hero_at);
    }
    camera_object = &make("Main Camera");
    camera_object->set_position(camera_at);
    camera = &camera_object->add<Camera>();
    clamp = &camera_object->add<ClampCamera>();
  }

  Vec3 camera_at() const { return camera_object->position(); }

  // Gives the hero a kinematic body running at `vx`, without gravity.
  Body& run_hero(float vx) { return run(*hero, vx); }
  static Body& run(SceneObject& o, float vx) {
    auto& body = o.add<Body>();
    body.set_type(BodyType::kinematic);
    body.set_velocity({vx, 0.0f});
    return body;
  }
};

}  // namespace torvund::testing::camera
