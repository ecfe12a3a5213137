#pragma once

// A component with one field of each kind a Tiled property can set, and a fixture that reads
// a content folder of tests/fixtures/tiled with a registry that knows it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component_type.hpp"
#include "tests/support/stage.hpp"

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

inline void add_tiled_probe(ComponentRegistry& r) { r.add<TiledProbe>(); }
inline ComponentRegistry tiled_registry() {
  ComponentRegistry r = full_registry();
  add_tiled_probe(r);
  return r;
}

// A fixture folder's project, read with a registry that knows the probe; `load` builds one of
// its scenes.
struct TiledContent : Stage {
  explicit TiledContent(std::string_view folder) : Stage(tiled_fixture(folder), {.more_components = add_tiled_probe}) {}
};

}  // namespace torvund::testing
