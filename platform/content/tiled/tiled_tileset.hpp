#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/tiled/map_place.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

class ContentLibrary;

// What the terrain needs of a tile (its own properties, else its tileset's): whether it is
// solid, and the tag and physics layer its collider gets.
struct TileTerrain {
  std::optional<bool> solid;
  std::optional<std::string> tag;
  std::optional<std::string> layer;
};

// A tileset of a map, embedded or from a .tsj/.json file, as far as the import needs it.
// Image sizes come from the JSON; no image is opened.
struct TiledTileset {
  struct Tile {
    TileTerrain terrain;
    std::string sprite;  // image collections: the tile's own image
    int image_width = 0;
    int image_height = 0;
  };

  std::string name;
  std::string file;  // where it is defined, for messages
  std::uint32_t first_gid = 0;
  int tile_count = 0;
  int tile_width = 0;
  int tile_height = 0;
  int columns = 0;
  int margin = 0;
  int spacing = 0;
  int image_width = 0;
  int image_height = 0;
  std::string sprite;         // the image as a sprite name; empty for an image collection
  bool collection = false;    // one image per tile
  TileTerrain defaults;       // the tileset's own properties
  std::map<int, Tile> tiles;  // tiles with properties or images of their own

  // Whether local id `id` is a tile of this set.
  bool has(int id) const;
  const Tile* tile(int id) const;
  // The tile's terrain, its own settings over the tileset's.
  TileTerrain terrain(int id) const;
};

// A tile placed in a layer or as an object: its tileset, its id there and its flip bits.
struct TileRef {
  const TiledTileset* tileset = nullptr;
  int id = 0;
  std::uint32_t flips = 0;
};

inline constexpr int kMaxTilesetTiles = 65536;
inline constexpr int kMaxTilesetImageSide = 16384;
inline constexpr int kMaxTileSide = 4096;
inline constexpr std::size_t kMaxTilesets = 64;

// The tilesets of one map, in first-gid order.
class TiledTilesets {
 public:
  // Reads the map's "tilesets" list. External tilesets are read through the content library
  // (size and depth caps); their path must be relative and stay inside the content folder.
  void load(const Json& map, const std::filesystem::path& map_file, ContentLibrary& content, MapPlace& place);

  // The tile a global id names; nullopt for 0 (no tile). The three flip bits are taken off
  // first; an id outside every tileset fails through `place`.
  std::optional<TileRef> resolve(std::uint32_t gid, const MapPlace& place) const;

  const std::vector<std::unique_ptr<TiledTileset>>& all() const { return sets_; }

 private:
  std::vector<std::unique_ptr<TiledTileset>> sets_;
};

// The sprite name an image path of a map or tileset stands for: the part after the last
// "sprites" folder without the extension ("../sprites/tiles/ground.png" is "tiles/ground").
// Fails through `place` for an absolute path, a path with no sprites folder or a name that is
// not plain.
std::string sprite_name_of_image(const std::string& image, const MapPlace& place);

// A file a map names by a relative path (a tileset), checked: not absolute, inside the
// content folder after resolving "..", and no link inside leading out of it.
std::filesystem::path content_file_from(const std::filesystem::path& referring_file, const std::string& relative,
                                        const ContentLibrary& content, const MapPlace& place);

}  // namespace torvund
