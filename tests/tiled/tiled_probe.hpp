#pragma once

// A component with one field of each kind a Tiled property can set, and a fixture that reads
// a content folder of tests/fixtures/tiled with a registry that knows it.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_registry.hpp"
#include "platform/content/content_library.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/static_state.hpp"

namespace torvund::testing {

class TiledProbe : public Component {
 public:
  static constexpr std::string_view kTypeName = "TiledProbe";

  std::string label;
  int count = 0;
  float speed = 0.0f;
  bool flag = false;
  Color tint{};
  ObjectRef target;
  Vec2 aim{};
  std::vector<int> numbers;

  static void describe(FieldList<TiledProbe>& f) {
    f.add("label", &TiledProbe::label)
        .add("count", &TiledProbe::count)
        .add("speed", &TiledProbe::speed)
        .add("flag", &TiledProbe::flag)
        .add("tint", &TiledProbe::tint)
        .add("target", &TiledProbe::target)
        .add("aim", &TiledProbe::aim)
        .add("numbers", &TiledProbe::numbers);
  }
};

inline std::filesystem::path tiled_fixture(std::string_view folder) {
  return std::filesystem::path(TORVUND_TEST_FIXTURES) / "tiled" / folder;
}

inline ComponentRegistry tiled_registry() {
  ComponentRegistry r;
  register_all_components(r);
  r.add<TiledProbe>();
  return r;
}

// A fixture folder's project, read; `load` builds one of its scenes in an engine.
struct TiledContent {
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<Engine> engine;

  explicit TiledContent(std::string_view folder) {
    static_state().reset_all();
    content = std::make_unique<ContentLibrary>(tiled_fixture(folder), tiled_registry());
    content->load_project();
  }

  void load(int scene = 0) {
    engine = std::make_unique<Engine>(*content, EngineOptions{1});
    engine->scenes().load_now(scene);
  }

  SceneObject& find(std::string_view name) const {
    for (const auto& o : engine->world().objects()) {
      if (o->name() == name) return *o;
    }
    throw std::runtime_error("no object named " + std::string(name));
  }
};

}  // namespace torvund::testing
