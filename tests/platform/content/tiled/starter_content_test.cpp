// The starter content: the ground tileset Tiled maps use (content/art/ground.tsj) must match
// the art it cuts (content/art/ground.txt), or maps would show the wrong tiles.

#include <gtest/gtest.h>

#include "platform/content/tiled/tiled_tileset.hpp"
#include "tests/platform/content/tiled/tiled_probe.hpp"
#include "tools/common/output_file.hpp"
#include "tools/pixelart/pixel_art.hpp"

namespace torvund::testing {
namespace {

TEST(StarterContent, GroundTilesetMatchesItsArt) {
  const std::filesystem::path root = TORVUND_CONTENT_DIR;
  const auto art =
      pixelart::parse_pixel_art(tools::read_text_file(root / "art" / "ground.txt", 1u << 20), "ground.txt");

  ContentLibrary content(root, tiled_registry());
  content.load_project();
  const std::filesystem::path map = root / "scenes" / "any.tmj";
  MapPlace place(map.string());
  TiledTilesets sets;
  sets.load(Json{{"tilesets", Json::array({{{"firstgid", 1}, {"source", "../art/ground.tsj"}}})}}, map, content, place);
  ASSERT_EQ(sets.all().size(), 1u);
  const TiledTileset& ts = *sets.all().front();

  EXPECT_EQ(ts.sprite, "ground");
  EXPECT_EQ(ts.tile_width, art.frame_width);
  EXPECT_EQ(ts.tile_height, art.frame_height);
  EXPECT_EQ(ts.columns, art.columns);
  EXPECT_EQ(ts.tile_count, static_cast<int>(art.frames.size()));
  const auto sheet = art.sheet();
  EXPECT_EQ(ts.image_width, sheet.width);
  EXPECT_EQ(ts.image_height, sheet.height);
  // Grass, dirt and stone stand on; the tuft is decoration.
  for (int id = 0; id < ts.tile_count; ++id) {
    const bool solid = art.frames[static_cast<std::size_t>(id)].name != "tuft";
    EXPECT_EQ(ts.terrain(id).solid.value_or(false), solid) << art.frames[static_cast<std::size_t>(id)].name;
  }
}

}  // namespace
}  // namespace torvund::testing
