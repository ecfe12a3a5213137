// torvund_map2scene CONTENT_DIR SCENE_NAME
// Prints the scene a Tiled map (CONTENT_DIR/scenes/SCENE_NAME.tmj) becomes, in the form of
// docs/content-format.md, after the same checks the game makes when it loads it. For seeing
// what the importer made of a map; the game reads maps directly.

#include <cstdio>
#include <exception>
#include <iostream>

#include "app/game_registry.hpp"
#include "platform/content/content_library.hpp"
#include "platform/content/tiled/tiled_map.hpp"

int main(int argc, char** argv) {
  using namespace torvund;
  if (argc != 3) {
    std::fprintf(stderr, "usage: torvund_map2scene CONTENT_DIR SCENE_NAME\n");
    return 64;
  }
  try {
    ComponentRegistry registry;
    register_all_components(registry);
    ContentLibrary content(argv[1], std::move(registry));
    content.load_project();
    const auto map = tiled_map_file(content, argv[2]);
    if (map.empty()) {
      std::fprintf(stderr, "%s: no Tiled map of that name\n",
                   content.scene_path(argv[2]).replace_extension(".tmj").c_str());
      return 2;
    }
    const Json scene = scene_from_tiled_map(content, map);
    // Compiling it as well catches what only the content loader checks.
    const int index = content.scene_index(argv[2]);
    if (index >= 0) (void)content.scene(index);
    std::cout << scene.dump(1) << "\n";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  return 0;
}
