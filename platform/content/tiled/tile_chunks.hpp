#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/picture.hpp"
#include "platform/render/sprite_library.hpp"

namespace torvund {

class TileLayer;

// Pictures of a tile layer's cells, kCells x kCells cells each, cut from the tileset image at
// its own texel size with Tiled's flips applied: a camera then draws a few chunks instead of
// every tile. A chunk is made when first drawn and again when one of its cells, or a field
// that shapes the tiles, changed; one not drawn for kKeepFrames frames is let go.
class TileChunks {
 public:
  static constexpr int kCells = 8;
  static constexpr std::uint64_t kKeepFrames = 300;

  // Chunk (cx, cy) of `layer`: columns from cx * kCells, rows from cy * kCells (rows from the
  // top), cut from `tileset` (RGBA32); null when all its cells are empty.
  std::shared_ptr<const Picture> get(const TileLayer& layer, const SpriteLibrary::Texels& tileset, int cx, int cy,
                                     std::uint64_t frame);
  // Lets go of chunks not drawn lately.
  void drop_unused(std::uint64_t frame);

 private:
  struct Chunk {
    std::vector<std::uint32_t> cells;  // what the picture was made from, row by row
    std::shared_ptr<const Picture> picture;
    std::uint64_t used = 0;
  };
  std::shared_ptr<const Picture> make(const TileLayer& layer, const SpriteLibrary::Texels& tileset, const Chunk& chunk,
                                      int columns, int rows) const;

  std::unordered_map<std::uint64_t, Chunk> chunks_;
  std::uint64_t shape_ = 0;                // hash of the fields the pictures were cut with
  const std::uint8_t* tileset_ = nullptr;  // and the image
  std::uint64_t swept_ = 0;
};

}  // namespace torvund
