// TileLayer drawing: the quads it hands the renderer for the cells a camera sees, with the
// tileset cut and Tiled's flips applied to the corners.

#include "platform/content/tiled/tile_layer.hpp"

#include <gtest/gtest.h>

#include "platform/render/draw_context.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/sprite_library.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {
namespace {

// A camera seeing x 0..4, y -1..1 on a 200x100 screen: 50 pixels a unit, (0, 1) at the top left.
class TileLayerDrawing : public ::testing::Test {
 protected:
  TileLayerDrawing() {
    Camera& cam = fx.make("Main Camera").add<Camera>();
    cam.object().set_position({2, 0, -10});
    cam.orthographic_size = 1.0f;
    cam.pixel_width = 200;
    cam.pixel_height = 100;
    camera = &cam;
    list.width = 200;
    list.height = 100;
  }

  TileLayer& layer(int width, std::vector<std::uint32_t> cells) {
    SceneObject& o = fx.make("Tiles");
    o.set_position({0, 1, 0});
    TileLayer& t = o.add<TileLayer>();
    t.tileset = "ground";
    t.columns = 4;
    t.width = width;
    t.height = 1;
    t.cells.values = std::move(cells);
    return t;
  }

  std::vector<DrawItem> draw(const TileLayer& t) {
    DrawPass pass;
    DrawContext ctx(list, pass, *camera, sprites);
    t.draw(ctx);
    return pass.items;
  }

  Stage fx;
  Camera* camera = nullptr;
  DrawList list;
  SpriteLibrary sprites{"/nonexistent"};
};

void expect_corners(const DrawItem& item, std::array<Vec2, 4> want) {
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(item.corners[i].x, want[i].x) << "corner " << i;
    EXPECT_FLOAT_EQ(item.corners[i].y, want[i].y) << "corner " << i;
  }
}

TEST_F(TileLayerDrawing, CellsBecomeQuadsCutFromTheTileset) {
  const auto items = draw(layer(2, {3, 0}));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(list.texture_name(items[0].texture), "ground");
  EXPECT_FLOAT_EQ(items[0].src.min.x, 32.0f);  // tile index 2 of a 4-column sheet of 16 texels
  EXPECT_FLOAT_EQ(items[0].src.max.x, 48.0f);
  EXPECT_FLOAT_EQ(items[0].src.max.y, 16.0f);
  // Source top left, top right, bottom right, bottom left onto the cell x 0..1, y 0..1.
  expect_corners(items[0], {Vec2{0, 0}, Vec2{50, 0}, Vec2{50, 50}, Vec2{0, 50}});
}

TEST_F(TileLayerDrawing, FlipsMoveTheSourceCornersAsTiledDoes) {
  const auto items = draw(layer(3, {1 | TileLayer::kFlipHorizontal, 1 | TileLayer::kFlipVertical,
                                    1 | TileLayer::kFlipDiagonal | TileLayer::kFlipHorizontal}));
  ASSERT_EQ(items.size(), 3u);
  // Mirrored left to right on x 0..1.
  expect_corners(items[0], {Vec2{50, 0}, Vec2{0, 0}, Vec2{0, 50}, Vec2{50, 50}});
  // Upside down on x 1..2.
  expect_corners(items[1], {Vec2{50, 50}, Vec2{100, 50}, Vec2{100, 0}, Vec2{50, 0}});
  // Diagonal and horizontal is Tiled's quarter turn clockwise: top left goes to top right.
  expect_corners(items[2], {Vec2{150, 0}, Vec2{150, 50}, Vec2{100, 50}, Vec2{100, 0}});
}

TEST_F(TileLayerDrawing, OnlyCellsInViewAreDrawn) {
  const auto items = draw(layer(100, std::vector<std::uint32_t>(100, 1)));
  EXPECT_GE(items.size(), 4u);  // the view is four cells wide
  EXPECT_LE(items.size(), 6u);
  for (const auto& i : items) EXPECT_LE(i.corners[0].x, 200.0f);
}

}  // namespace
}  // namespace torvund::testing
