/*
 * Composes a tile layer into pictures of kCells by kCells cells and keeps them between frames.
 * get() compares a chunk's stored cells with the layer and calls make() only when they differ,
 * while a new tileset or layer shape empties the whole cache. drop_unused() evicts by the frame
 * number get() stored, so both must be given the same frame count.
 */
#include "platform/content/tiled/tile_chunks.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/content/tiled/tile_layer.hpp"

namespace torvund {
namespace {

// Multiplying after each xor makes the order count, so a 10 by 20 layer and a 20 by 10 one
// normally hash apart.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }

// What the pictures depend on besides the cells.
std::uint64_t shape_of(const TileLayer& l) {
  std::uint64_t h = std::hash<std::string>{}(l.tileset.str());
  for (const int v : {l.tile_width, l.tile_height, l.columns, l.margin, l.spacing, l.width, l.height})
    h = mix(h, static_cast<std::uint32_t>(v));
  return h;
}

}  // namespace

std::shared_ptr<const Picture> TileChunks::get(const TileLayer& layer, const SpriteLibrary::Texels& tileset, int cx,
                                               int cy, std::uint64_t frame) {
  const std::uint64_t shape = shape_of(layer);
  // Stored cells cannot show that the image or the tile geometry changed, so either one discards
  // every chunk. The image is compared by its address, not by its pixels.
  if (shape != shape_ || tileset.rgba != tileset_) {
    chunks_.clear();
    shape_ = shape;
    tileset_ = tileset.rgba;
  }
  const int c0 = cx * kCells;
  const int r0 = cy * kCells;
  // Chunks at the right and bottom edges are cut short. If kCells were 32, a layer 70 wide would
  // give 6 columns at cx = 2, and -26 at cx = 3, which returns null.
  const int columns = std::min(kCells, layer.width - c0);
  const int rows = std::min(kCells, layer.height - r0);
  if (columns <= 0 || rows <= 0) return nullptr;
  // The key holds cy in the high 32 bits and cx in the low ones; going through uint32_t first
  // keeps a negative cx from spilling into cy's half.
  Chunk& chunk =
      chunks_[(static_cast<std::uint64_t>(static_cast<std::uint32_t>(cy)) << 32) | static_cast<std::uint32_t>(cx)];
  chunk.used = frame;
  // Compared every time it is drawn: code may change any cell at any moment.
  const auto n = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  // A new chunk has no cells yet, so the size differs and its picture is built on first use.
  bool same = chunk.cells.size() == n;
  for (int r = 0; r < rows && same; ++r) {
    for (int c = 0; c < columns && same; ++c) {
      same =
          chunk
              .cells[(static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c))] ==
          layer.at(c0 + c, r0 + r);
    }
  }
  if (!same) {
    chunk.cells.resize(n);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c)
        chunk.cells[(static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c))] =
            layer.at(c0 + c, r0 + r);
    }
    // The picture may be null for an empty chunk; the stored cells still match next time, so it is
    // not tried again until a cell changes.
    chunk.picture = make(layer, tileset, chunk, columns, rows);
  }
  return chunk.picture;
}

void TileChunks::drop_unused(std::uint64_t frame) {
  // Sweeps are at least kKeepFrames apart. If that were 60, a sweep at frame 160 would drop chunks
  // last used before frame 100 and keep one used at 100 until a later sweep.
  if (frame < swept_ + kKeepFrames) return;
  swept_ = frame;
  std::erase_if(chunks_, [&](const auto& entry) { return entry.second.used + kKeepFrames < frame; });
}

std::shared_ptr<const Picture> TileChunks::make(const TileLayer& layer, const SpriteLibrary::Texels& tileset,
                                                const Chunk& chunk, int columns, int rows) const {
  // Flip bits are masked off, so a cell with flips but no tile still counts as empty.
  if (std::all_of(chunk.cells.begin(), chunk.cells.end(),
                  [](std::uint32_t v) { return (v & ~TileLayer::kFlipBits) == 0; }))
    return nullptr;
  const int tw = layer.tile_width;
  const int th = layer.tile_height;
  auto picture = std::make_shared<Picture>();
  picture->width = columns * tw;
  picture->height = rows * th;
  // Zero is fully transparent, which is what empty cells and texels past the image are left as.
  picture->texels.assign(static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height), 0u);
  const std::uint8_t* image = tileset.rgba;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const std::uint32_t cell =
          chunk.cells[(static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c))];
      if ((cell & ~TileLayer::kFlipBits) == 0) continue;
      const Rect src = layer.source(cell);
      const auto sx0 = static_cast<int>(src.min.x);
      const auto sy0 = static_cast<int>(src.min.y);
      const bool h = (cell & TileLayer::kFlipHorizontal) != 0;
      const bool v = (cell & TileLayer::kFlipVertical) != 0;
      const bool d = (cell & TileLayer::kFlipDiagonal) != 0;
      for (int y = 0; y < th; ++y) {
        std::uint32_t* out = picture->texels.data() + (static_cast<std::ptrdiff_t>(r) * th + y) * picture->width +
                             static_cast<std::ptrdiff_t>(c) * tw;
        for (int x = 0; x < tw; ++x) {
          // The texel that lands here: the flips undone in reverse order (each undoes itself),
          // in fractions of the tile so that a diagonal flip of a tile that is not square
          // still covers it.
          double u = (x + 0.5) / tw;
          double w = (y + 0.5) / th;
          if (v) w = 1.0 - w;
          if (h) u = 1.0 - u;
          if (d) std::swap(u, w);
          // For a tile 4 wide and 2 high with only the diagonal flip, x = 3, y = 0 gives u =
          // 0.875, w = 0.25; swapped, they pick column 1, row 1 of the tile.
          const int tx = sx0 + std::min(tw - 1, static_cast<int>(u * tw));
          const int ty = sy0 + std::min(th - 1, static_cast<int>(w * th));
          if (tx < 0 || ty < 0 || tx >= tileset.width || ty >= tileset.height) continue;  // past the image: nothing
          const std::uint8_t* p =
              image + static_cast<std::ptrdiff_t>(ty) * tileset.pitch + static_cast<std::ptrdiff_t>(tx) * 4;
          // RGBA32 bytes to ARGB8888.
          out[x] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        }
      }
    }
  }
  return picture;
}

}  // namespace torvund
