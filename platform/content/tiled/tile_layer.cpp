/*
 * Reads, dumps and draws a grid of tile cells. draw finds the columns and rows under the camera,
 * then hands that range to draw_chunks, which draws cached pictures, or adds one quad for each
 * filled cell itself. Both ways map grid points through the object's matrix to the screen and
 * round them alike, so the two give matching edges. The chunk cache is made on the first chunked
 * draw and changes inside const methods, so drawing one layer is not free of side effects.
 */
#include "platform/content/tiled/tile_layer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/content/tiled/tile_chunks.hpp"
#include "platform/render/draw_context.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

TileCells FieldTraits<TileCells>::parse(const Json& j, PrepareContext&) {
  if (!j.is_array()) field_type_error("list of tile cells", j);
  TileCells c;
  c.values.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& v = j[i];
    // The JSON library keeps signed and unsigned integers apart, so a non-negative number stored
    // as signed is let through too.
    if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() >= 0))
      throw FieldError("[" + std::to_string(i) + "]: expected a tile cell (a whole number from 0), got " + v.dump());
    const auto n = v.get<std::uint64_t>();
    if (n > 0xffffffffu) throw FieldError("[" + std::to_string(i) + "]: tile cell out of range: " + v.dump());
    c.values.push_back(static_cast<std::uint32_t>(n));
  }
  return c;
}

// "filled" counts non-zero values, so a cell with flip bits alone counts as filled. The hash takes
// the bytes of a value from the lowest up, which makes it the same on any host.
Json FieldTraits<TileCells>::dump(const TileCells& c) {
  // FNV-1a over the values: enough to tell two dumps apart when a cell changed.
  std::uint64_t hash = 14695981039346656037ull;
  std::size_t filled = 0;
  for (std::uint32_t v : c.values) {
    if (v != 0) ++filled;
    for (int b = 0; b < 4; ++b) {
      hash ^= (v >> (8 * b)) & 0xffu;
      hash *= 1099511628211ull;
    }
  }
  return Json{{"cells", c.values.size()}, {"filled", filled}, {"hash", hash}};
}

// Constructor and destructor are defined here because the unique_ptr to TileChunks needs the
// complete class, which the header only declares.
TileLayer::TileLayer() = default;
TileLayer::~TileLayer() = default;

// The map reader writes components with these names as JSON keys, so a name changed here must
// change there as well.
void TileLayer::describe(FieldList<TileLayer>& f) {
  f.add("size", &TileLayer::size)
      .add("offset", &TileLayer::offset)
      .add("sortingLayer", &TileLayer::sorting_layer)
      .add("order", &TileLayer::order)
      .add("tileset", &TileLayer::tileset)
      .add("tileWidth", &TileLayer::tile_width)
      .add("tileHeight", &TileLayer::tile_height)
      .add("columns", &TileLayer::columns)
      .add("margin", &TileLayer::margin)
      .add("spacing", &TileLayer::spacing)
      .add("width", &TileLayer::width)
      .add("height", &TileLayer::height)
      .add("cellSize", &TileLayer::cell_size)
      .add("tileSize", &TileLayer::tile_size)
      .add("origin", &TileLayer::origin)
      .add("color", &TileLayer::color)
      .add("cells", &TileLayer::cells);
}

std::uint32_t TileLayer::at(int column, int row) const {
  if (column < 0 || row < 0 || column >= width || row >= height) return 0;
  const auto i = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column);
  // A list shorter than width x height is allowed; the missing cells read as empty.
  return i < cells.values.size() ? cells.values[i] : 0;
}

// With 4 columns, 16 texel tiles, margin 1 and spacing 2, cell 0x80000006 has index 5: column 1,
// row 1, so x and y both start at 1 + 1 * 18 = 19 and end at 35. At least one column is assumed,
// which keeps the division defined.
Rect TileLayer::source(std::uint32_t cell) const {
  const int index = static_cast<int>((cell & ~kFlipBits) - 1);
  const int cols = std::max(columns, 1);
  const int column = index % cols;
  const int row = index / cols;
  const auto x = static_cast<float>(margin + column * (tile_width + spacing));
  const auto y = static_cast<float>(margin + row * (tile_height + spacing));
  return {{x, y}, {x + static_cast<float>(tile_width), y + static_cast<float>(tile_height)}};
}

void TileLayer::draw(DrawContext& ctx) const {
  // The cell size is a divisor below, so zero and negative sizes end here.
  if (tileset.empty() || width <= 0 || height <= 0 || cell_size.x <= 0.0f || cell_size.y <= 0.0f) return;
  const Affine& m = object().world_matrix();

  // Only the cells under the camera's view: its corners in the grid's own units.
  const Rect view = ctx.camera().view();
  const Affine inv = m.inverse();
  // The box starts inside out, so the first corner replaces both ends.
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-lo.x, -lo.y};
  // All four corners are needed: on a rotated object any of them can be the outermost one in grid
  // units.
  for (const Vec2 corner : {view.min, view.max, Vec2{view.min.x, view.max.y}, Vec2{view.max.x, view.min.y}}) {
    const Vec3 p = inv.apply(Vec3(corner));
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Tiles taller or wider than their cell reach into the cells above and to the right.
  const float over_x = std::max(tile_size.x - cell_size.x, 0.0f);
  const float over_y = std::max(tile_size.y - cell_size.y, 0.0f);
  // The negated test also sends NaN to 0, and large values are compared as floats first, so the
  // cast to int stays in range.
  auto clamp_index = [](float v, int n) {
    if (!(v > 0.0f)) return 0;
    return v >= static_cast<float>(n) ? n : static_cast<int>(v);
  };
  // Ranges are half open, hence the + 1 on the upper ends. With origin 0 and cells of 1, a view
  // from x 2.5 to 5.2 gives c0 = 2 and c1 = 6. Rows count downwards, so the view's top (hi.y)
  // gives the first row.
  const int c0 = clamp_index(std::floor((lo.x - over_x - origin.x) / cell_size.x), width);
  const int c1 = clamp_index(std::floor((hi.x - origin.x) / cell_size.x) + 1.0f, width);
  const int r0 = clamp_index(std::floor((origin.y - hi.y) / cell_size.y), height);
  const int r1 = clamp_index(std::floor((origin.y - lo.y + over_y) / cell_size.y) + 1.0f, height);

  // Subtracting the mapped zero point takes out the translation and leaves how one unit along each
  // axis runs on the screen.
  const Vec2 x_step = ctx.to_screen(m.apply(Vec3(Vec2{1.0f, 0.0f}))) - ctx.to_screen(m.apply(Vec3(Vec2{})));
  const Vec2 y_step = ctx.to_screen(m.apply(Vec3(Vec2{0.0f, 1.0f}))) - ctx.to_screen(m.apply(Vec3(Vec2{})));
  // Unrotated grids snap every corner to whole pixels, so neighbouring tiles share edges
  // exactly and pixel art neither shimmers nor shows seams.
  const bool snap = std::fabs(x_step.y) < 1e-4f && std::fabs(y_step.x) < 1e-4f;
  auto screen = [&](Vec2 local) {
    Vec2 s = ctx.to_screen(m.apply(Vec3(local)));
    if (snap) s = {std::round(s.x), std::round(s.y)};
    return s;
  };

  // Chunks need tiles that exactly fill their cells (no overlap across chunks) and the
  // tileset's pixels to cut them from.
  if (!tile_by_tile && tile_size.x == cell_size.x && tile_size.y == cell_size.y && tile_width > 0 && tile_height > 0) {
    if (const auto image = ctx.sprites().texels(tileset.str())) {
      draw_chunks(ctx, *image, c0, c1, r0, r1);
      return;
    }
  }
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) {
      const std::uint32_t cell = at(c, r);
      if ((cell & ~kFlipBits) == 0) continue;  // empty, whatever flips it carries
      // The bottom left corner of the cell: its lower edge is the top edge of row r + 1.
      const Vec2 bl = origin + Vec2{static_cast<float>(c) * cell_size.x, -static_cast<float>(r + 1) * cell_size.y};
      // Destination corners by (u, v): u runs right, v runs down the tile.
      auto dest = [&](int u, int v) {
        return screen(bl + Vec2{static_cast<float>(u) * tile_size.x, static_cast<float>(1 - v) * tile_size.y});
      };
      // The order of the source's corners: top left, top right, bottom right, bottom left.
      // draw_chunks passes its corners in the same order.
      static constexpr std::array<std::array<int, 2>, 4> kCorners = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
      std::array<Vec2, 4> corners{};
      for (std::size_t k = 0; k < 4; ++k) {
        int u = kCorners[k][0];
        int v = kCorners[k][1];
        // The source rectangle stays as it is and the flips move the corners it lands on. Diagonal
        // plus horizontal sends the top left (0, 0) to (1, 0) and the top right (1, 0) to (1, 1),
        // a quarter turn clockwise.
        if (cell & kFlipDiagonal) std::swap(u, v);
        if (cell & kFlipHorizontal) u = 1 - u;
        if (cell & kFlipVertical) v = 1 - v;
        corners[k] = dest(u, v);
      }
      ctx.add_quad(tileset.str(), source(cell), corners, color, object().id());
    }
  }
}

void TileLayer::draw_chunks(DrawContext& ctx, const SpriteLibrary::Texels& image, int c0, int c1, int r0,
                            int r1) const {
  // Needed for the loops below: with c1 = 0, (c1 - 1) / kCells rounds to 0 and chunk column 0
  // would still be visited.
  if (c0 >= c1 || r0 >= r1) return;
  if (!chunks_) chunks_ = std::make_unique<TileChunks>();
  const std::uint64_t frame = object().engine().time().frame_count();
  const Affine& m = object().world_matrix();
  const Vec2 zero = ctx.to_screen(m.apply(Vec3(Vec2{})));
  const Vec2 x_step = ctx.to_screen(m.apply(Vec3(Vec2{1.0f, 0.0f}))) - zero;
  const Vec2 y_step = ctx.to_screen(m.apply(Vec3(Vec2{0.0f, 1.0f}))) - zero;
  // Corners snap to whole pixels as the tiles' own do, so chunks meet exactly.
  const bool snap = std::fabs(x_step.y) < 1e-4f && std::fabs(y_step.x) < 1e-4f;
  auto screen = [&](Vec2 local) {
    Vec2 s = ctx.to_screen(m.apply(Vec3(local)));
    if (snap) s = {std::round(s.x), std::round(s.y)};
    return s;
  };
  constexpr int kCells = TileChunks::kCells;
  // From the chunk of the first cell to the chunk of the last: columns 5 up to 17 (exclusive)
  // touch chunks 0, 1 and 2.
  for (int cy = r0 / kCells; cy <= (r1 - 1) / kCells; ++cy) {
    for (int cx = c0 / kCells; cx <= (c1 - 1) / kCells; ++cx) {
      const auto picture = chunks_->get(*this, image, cx, cy, frame);
      if (!picture) continue;
      // Whole cells: a chunk at the map's edge is cut to the cells it has.
      const int across_cells = picture->width / tile_width;
      const int down_count = picture->height / tile_height;
      const float across = static_cast<float>(across_cells);
      const float down_cells = static_cast<float>(down_count);
      const Vec2 tl =
          origin + Vec2{static_cast<float>(cx * kCells) * cell_size.x, -static_cast<float>(cy * kCells) * cell_size.y};
      const Vec2 right{across * cell_size.x, 0.0f};
      const Vec2 down{0.0f, -down_cells * cell_size.y};
      const Rect src{{0.0f, 0.0f}, {static_cast<float>(picture->width), static_cast<float>(picture->height)}};
      ctx.add_picture(picture, src, {screen(tl), screen(tl + right), screen(tl + right + down), screen(tl + down)},
                      color, object().id());
    }
  }
  chunks_->drop_unused(frame);
}

}  // namespace torvund
