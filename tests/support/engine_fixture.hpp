#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_registry.hpp"
#include "platform/content/content_library.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"

namespace torvund::testing {

// A content library with every registered component class and no files behind it.
inline ComponentRegistry full_registry() {
  ComponentRegistry r;
  register_all_components(r);
  return r;
}

// An engine on an empty project (one scene name, no files), for tests that build objects in
// code. Game-wide static state is reset so tests do not leak into each other.
struct EngineFixture {
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<Engine> engine;

  explicit EngineFixture(std::filesystem::path root = "/nonexistent", std::uint64_t seed = 1) {
    static_state().reset_all();
    content = std::make_unique<ContentLibrary>(std::move(root), full_registry());
    engine = std::make_unique<Engine>(*content, EngineOptions{seed});
  }

  // Runs frames of exactly 1/60 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->run_frame(1.0 / 60.0);
  }
  SceneObject& make(std::string name, SceneObject* parent = nullptr) {
    return engine->world().create(std::move(name), parent);
  }
};

// Loads a content folder's project and starts a scene of it.
struct ContentFixture : EngineFixture {
  explicit ContentFixture(const std::filesystem::path& root, int scene = 0, std::uint64_t seed = 1)
      : EngineFixture(root, seed) {
    content->load_project();
    engine = std::make_unique<Engine>(*content, EngineOptions{seed});
    engine->scenes().load_now(scene);
  }
};

}  // namespace torvund::testing
