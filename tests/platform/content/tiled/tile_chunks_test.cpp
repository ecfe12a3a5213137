// Tile layers drawn from chunks: the pixels must be the ones the same tiles drawn one by one
// give, whatever the scale, the flips, a tint, a mirror or a quarter turn of the layer, and a
// cell changed by code shows in the next frame.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/tiled/tile_layer.hpp"
#include "tests/platform/render/render_fixture.hpp"

namespace torvund::testing {
namespace {

struct ChunkCase {
  std::string name;
  float camera_size;  // 5.625: 32 pixels a unit; 5: the game's 36
  Vec3 camera_at;
  Color tint;
  Vec3 scale;
  float turn;  // degrees about z
};

std::ostream& operator<<(std::ostream& os, const ChunkCase& c) { return os << c.name; }

class TileChunks : public ::testing::TestWithParam<ChunkCase> {
 protected:
  TileChunks() {
    // Eight 16x16 tiles, no two alike and none symmetric, with holes and a see-through band.
    d.content.png("tiles", 64, 32, [](int x, int y) {
      const int tile = (y / 16) * 4 + x / 16;
      const int u = x % 16;
      const int v = y % 16;
      if ((u * 3 + v) % 11 == 0) return Pixel{0, 0, 0, 0};
      const auto a = static_cast<std::uint8_t>(v == 5 ? 128 : 255);
      return Pixel{static_cast<std::uint8_t>(u * 16), static_cast<std::uint8_t>(v * 16),
                   static_cast<std::uint8_t>(40 + tile * 25), a};
    });
    const ChunkCase& c = GetParam();
    Camera& cam = d.camera("Main Camera", c.camera_at);
    cam.orthographic_size = c.camera_size;
    cam.background = {0.1f, 0.2f, 0.3f, 1.0f};
    SceneObject& o = d.f.make("Ground");
    o.set_position({-9.3f, 5.2f, 0.0f});
    o.set_local_scale(c.scale);
    o.set_local_euler({0.0f, 0.0f, c.turn});
    layer = &o.add<TileLayer>();
    layer->tileset = "tiles";
    layer->columns = 4;
    layer->width = 21;
    layer->height = 11;
    layer->size = {60.0f, 60.0f};
    layer->color = c.tint;
    for (int i = 0; i < layer->width * layer->height; ++i) {
      std::uint32_t cell = i % 5 == 3 ? 0u : static_cast<std::uint32_t>(i % 8 + 1);
      if (i % 3 == 1) cell |= TileLayer::kFlipHorizontal;
      if (i % 4 == 2) cell |= TileLayer::kFlipVertical;
      if (i % 7 == 5) cell |= TileLayer::kFlipDiagonal;
      layer->cells.values.push_back(cell);
    }
  }

  PixelImage drawn(bool tile_by_tile) {
    layer->tile_by_tile = tile_by_tile;
    d.frame();
    return d.backend.rasterise();
  }

  void expect_same_pixels() {
    const PixelImage chunks = drawn(false);
    const PixelImage tiles = drawn(true);
    ASSERT_EQ(chunks.width, tiles.width);
    int differ = 0;
    for (int y = 0; y < tiles.height; ++y) {
      for (int x = 0; x < tiles.width; ++x) {
        if (chunks.at(x, y) == tiles.at(x, y)) continue;
        if (differ++ < 3) ADD_FAILURE() << "pixel " << x << "," << y << " differs";
      }
    }
    EXPECT_EQ(differ, 0);
  }

  DrawFixture d;
  TileLayer* layer = nullptr;
};

TEST_P(TileChunks, ShowWhatTheTilesShowOneByOne) {
  expect_same_pixels();
  // Fewer quads is the point.
  layer->tile_by_tile = false;
  d.f.frames(1);
  std::size_t quads = 0;
  for (const DrawItem& i : d.backend.last_frame().passes.at(0).items) quads += i.picture ? 1 : 0;
  EXPECT_GT(quads, 0u);
  EXPECT_LE(quads, 12u);
}

TEST_P(TileChunks, ACellChangedByCodeShowsInTheNextFrame) {
  drawn(false);
  for (int i = 40; i < 60; ++i) layer->cells.values[static_cast<std::size_t>(i)] = i % 2 == 0 ? 0u : 3u;
  expect_same_pixels();
}

INSTANTIATE_TEST_SUITE_P(
    Layers, TileChunks,
    ::testing::Values(ChunkCase{"whole_pixels_a_texel", 5.625f, {0.0f, 0.0f, -10.0f}, {1, 1, 1, 1}, {1, 1, 1}, 0.0f},
                      ChunkCase{"the_games_scale", 5.0f, {0.3f, -0.2f, -10.0f}, {1, 1, 1, 1}, {1, 1, 1}, 0.0f},
                      ChunkCase{"tinted", 5.0f, {1.1f, 0.4f, -10.0f}, {1.0f, 0.7f, 0.5f, 0.8f}, {1, 1, 1}, 0.0f},
                      ChunkCase{"mirrored", 5.625f, {-18.0f, 0.0f, -10.0f}, {1, 1, 1, 1}, {-1, 1, 1}, 0.0f},
                      ChunkCase{"quarter_turn", 5.625f, {0.0f, 9.0f, -10.0f}, {1, 1, 1, 1}, {1, 1, 1}, 90.0f}),
    [](const ::testing::TestParamInfo<ChunkCase>& i) { return i.param.name; });

}  // namespace
}  // namespace torvund::testing
