#pragma once

// Stages for the enemy tests: the game's own content (its enemy, bullet and effect templates,
// sounds and animations) with the level pieces, the hero stand-in and the hero's attacks
// built in code around them.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "enemies/enemy_movement_1.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/game_settings.hpp"
#include "game_state/life_system.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing::enemies {

// Counts the physics steps of its object and keeps what a callback reads after each one. Added
// after the component it watches, it sees that component's step done.
class StepWatch : public Component {
 public:
  static constexpr std::string_view kTypeName = "StepWatch";
  std::function<void()> after_step;
  int steps = 0;
  void physics_step() override {
    ++steps;
    if (after_step) after_step();
  }
};

// The game's own content with the level pieces, the hero stand-in and the hero's attacks built
// in code. The ground enemy's log line is counted here instead of filling the test output.
class EnemyStage : public Stage {
 public:
  explicit EnemyStage(const std::filesystem::path& content_root = TORVUND_CONTENT_DIR) : Stage(content_root) {
    previous_sink_ = set_log_sink([this](LogLevel level, std::string_view line) {
      if (line == "Golpeas Algo") {
        ++blocked_lines_;
      } else if (previous_sink_) {
        previous_sink_(level, line);
      } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
      }
    });
  }
  ~EnemyStage() override { set_log_sink(std::move(previous_sink_)); }

  // "Golpeas Algo" lines written so far.
  int blocked_lines() const { return blocked_lines_; }

  // A static box of the level: no body, tag and layer as given.
  SceneObject& block(std::string name, std::string tag, Vec2 at, Vec2 size, bool trigger = false,
                     const std::string& layer_name = "Ground") {
    SceneObject& o = make(std::move(name));
    o.set_tag(std::move(tag));
    o.set_layer(layer(layer_name));
    o.set_position(Vec3(at));
    o.add<BoxCollider>(size, trigger);
    return o;
  }
  // Ground tagged "Suelo" whose top is at `top`, from x `left` to `right`.
  SceneObject& ground(float left = -20.0f, float right = 20.0f, float top = 0.0f) {
    return block("Floor", "Suelo", {(left + right) * 0.5f, top - 0.5f}, {right - left, 1.0f});
  }
  // An attack of the hero or a hazard, tagged `tag`, over `at`: a trigger volume or a solid box.
  // A moving one has a body (without gravity), for targets that have none themselves.
  SceneObject& touch(const std::string& tag, Vec2 at, bool trigger, Vec2 size = {0.3f, 0.3f}, bool moving = false) {
    SceneObject& o = make(tag + " touch");
    o.set_tag(tag);
    o.set_layer(layer(trigger ? "Trigger" : "Default"));
    o.set_position(Vec3(at));
    if (moving) o.add<Body>().set_gravity_scale(0.0f);
    o.add<BoxCollider>(size, trigger);
    return o;
  }

  // The well-known objects of a stage.
  ControlGeneralJuego& control() {
    if (SceneObject* o = find("Control")) return *o->get<ControlGeneralJuego>();
    return make("Control").add<ControlGeneralJuego>();
  }
  LifeSystem& lives() {
    if (SceneObject* o = find("Heart_Torvund")) return *o->get<LifeSystem>();
    return make("Heart_Torvund").add<LifeSystem>();
  }
  // The hero stand-in: "Torvund_player", tagged "Player", a static box on the hero's layer.
  SceneObject& hero(Vec2 at, Vec2 size = {0.6f, 1.2f}, const std::string& name = "Torvund_player") {
    return block(name, "Player", at, size, false, "Player");
  }
  // A copy of a template of the game's content on the stage's plane.
  SceneObject& spawn(const std::string& name, Vec2 at) { return place(name, Vec3(at)); }

  int kills() { return read_setting(engine(), kKillsSetting); }

 private:
  LogSink previous_sink_;
  int blocked_lines_ = 0;
};

// A ground enemy of the game's content on the stage's ground, started (it has had its first
// frame and a physics step).
inline EnemyMovement1& started_enemy(EnemyStage& stage, Vec2 at, const std::string& prefab = "GroundEnemy") {
  SceneObject& o = stage.spawn(prefab, at);
  stage.frames(3);
  return *o.get<EnemyMovement1>();
}

// Walking direction of an enemy along x: -1 toward -x, +1 toward +x.
inline float walking(const SceneObject& enemy) { return enemy.right().x > 0.0f ? -1.0f : 1.0f; }

// A copy of the game's content folder with a build order of its own, so a stage the lead has
// not yet placed in the build order can be loaded.
class ContentCopy : public TempContent {
 public:
  explicit ContentCopy(const std::string& scene)
      : TempContent({"templates", "animations", "sprites", "sounds", "scenes"}) {
    write_game_project({scene});
  }
};

}  // namespace torvund::testing::enemies
