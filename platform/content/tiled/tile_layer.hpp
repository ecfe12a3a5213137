#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_name.hpp"

namespace torvund {

class TileChunks;

// The cells of a tile grid, row by row from the top left. 0 is an empty cell; otherwise the
// low 29 bits are the tile's index in the tileset image plus one and the top three bits are
// Tiled's flips (TileLayer::kFlip*). Content gives it as a list of numbers.
struct TileCells {
  std::vector<std::uint32_t> values;
  bool operator==(const TileCells&) const = default;
};

// The dump shows a count and a hash, not every cell: a stage has tens of thousands of them.
template <>
struct FieldTraits<TileCells> : ValueFieldTraits<TileCells> {
  static constexpr const char* name = "tile cells";
  static TileCells parse(const Json& j, PrepareContext& ctx);
  static Json dump(const TileCells& c);
};

// A grid of tiles cut from one tileset image (a tile layer of a Tiled map uses one TileLayer
// per tileset it draws from; docs/level-design.md). The grid's top left corner is at `origin`
// in the object's own units; column c, row r covers x from origin.x + c * cellSize.x and y
// down from origin.y - r * cellSize.y. A tile image may be larger than its cell (tileSize):
// it is drawn from the cell's bottom left corner, as Tiled draws it.
//
// The tile of index i is cut from the image at x = margin + (i % columns) * (tileWidth +
// spacing), y = margin + (i / columns) * (tileHeight + spacing). Flips apply diagonal first
// (a swap of the tile's axes), then horizontal, then vertical, as in Tiled.
//
// The Renderer's size and offset should cover the grid: they decide when it is seen.
//
// Drawn from chunks (TileChunks: pictures of 8 x 8 cells cut once) when the tiles exactly fill
// their cells, which is what Tiled maps give; tiles larger than their cells overlap across
// chunks and go out one by one, as do all of them while the tileset image cannot be read.
class TileLayer : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "TileLayer";
  static constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
  static constexpr std::uint32_t kFlipVertical = 0x40000000u;
  static constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
  static constexpr std::uint32_t kFlipBits = kFlipHorizontal | kFlipVertical | kFlipDiagonal;

  SpriteName tileset;   // the tileset image under content/sprites
  int tile_width = 16;  // texels of one tile in the image
  int tile_height = 16;
  int columns = 1;  // tiles per row of the image
  int margin = 0;   // texels around the tiles
  int spacing = 0;  // texels between tiles
  int width = 0;    // cells of the grid
  int height = 0;
  Vec2 cell_size{1.0f, 1.0f};  // world units at scale 1
  Vec2 tile_size{1.0f, 1.0f};  // drawn size of one tile image, world units at scale 1
  Vec2 origin{};
  Color color{};
  TileCells cells;

  // Not a content field: tests compare chunks with the tiles drawn one by one.
  bool tile_by_tile = false;

  static void describe(FieldList<TileLayer>& f);
  TileLayer();
  ~TileLayer() override;

  // The cell value at column, row; 0 outside the grid.
  std::uint32_t at(int column, int row) const;
  // Texels of the tile a cell value shows (flips ignored), y down. The value must not be 0.
  Rect source(std::uint32_t cell) const;

  void draw(DrawContext& ctx) const override;

 private:
  void draw_chunks(DrawContext& ctx, const SpriteLibrary::Texels& tileset, int c0, int c1, int r0, int r1) const;

  mutable std::unique_ptr<TileChunks> chunks_;  // drawing's cache, not the layer's state
};

}  // namespace torvund
