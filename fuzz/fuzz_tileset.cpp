// Tilesets: the bytes become tilesets/fuzzed.tsj, which a fixed map uses for a tile layer (every
// flip of its first tiles) and a tile object; the map is read, built and run for a frame.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.hpp"
#include "platform/content/content_library.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"
#include "tests/tiled/tiled_probe.hpp"

using namespace torvund;

namespace {

constexpr const char* kMap = R"({
 "type": "map", "orientation": "orthogonal", "infinite": false,
 "width": 4, "height": 2, "tilewidth": 16, "tileheight": 16,
 "tilesets": [{"firstgid": 1, "source": "../tilesets/fuzzed.tsj"}],
 "layers": [
  {"type": "tilelayer", "name": "Ground", "width": 4, "height": 2,
   "data": [1, 2, 3, 4, 2147483649, 1073741826, 536870915, 3758096388]},
  {"type": "objectgroup", "name": "Objects", "objects": [
   {"id": 1, "gid": 2, "x": 8, "y": 16, "width": 0, "height": 0},
   {"id": 2, "gid": 2147483649, "x": 24, "y": 16, "width": 16, "height": 16}]}
 ]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  static const auto root = [] {
    auto r = fuzz::content_copy("tileset", {"main"}, {"Hazard"});
    fuzz::write_file(r / "scenes" / "main.tmj", kMap);
    return r;
  }();
  fuzz::write_file(root / "tilesets" / "fuzzed.tsj",
                   fuzz::expanded(fuzz::as_text(data, size), ContentLibrary::kMaxFileBytes));
  ContentLibrary content(root, testing::tiled_registry());
  static_state().reset_all();
  try {
    content.load_project();
    Engine engine(content);
    engine.scenes().load_now(0);
    engine.run_frame(1.0 / 60.0);
  } catch (const ContentError& e) {
    fuzz::expect_one_line_naming(e.what(), root / "scenes" / "main.tmj");
  }
  return 0;
}
