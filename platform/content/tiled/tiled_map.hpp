#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/scene/field_traits.hpp"

namespace torvund {

class ContentLibrary;

// Limits checked from a map's header before its layers are read.
inline constexpr long kMaxMapCells = 1L << 20;    // width x height of the map and of each tile layer
inline constexpr long kMaxTotalCells = 1L << 22;  // over all tile layers of a map
inline constexpr std::size_t kMaxMapLayers = 256;
inline constexpr std::size_t kMaxMapObjects = 65536;
inline constexpr std::size_t kMaxShapePoints = 1024;
// Colliders the solid tiles of all layers become, after merging (a 512x512 checkerboard).
inline constexpr std::size_t kMaxMapColliders = std::size_t{1} << 17;
// Kinds of solid tile (tag and physics layer) in one tile layer: each is an object.
inline constexpr std::size_t kMaxTerrainGroups = 4096;

// The Tiled map a scene name stands for, scenes/NAME.tmj, or an empty path when there is
// none. A scene that is both NAME.json and NAME.tmj is refused (ContentError), as is a bad
// name or a map file that leads out of the content folder.
std::filesystem::path tiled_map_file(const ContentLibrary& content, const std::string& scene_name);

// Reads a Tiled JSON map (orthogonal, fixed size) into the scene form of
// docs/content-format.md, {"objects": [...]}, which the content library then checks and
// builds like any scene file. What becomes of layers, tiles and objects is in
// docs/level-design.md. Every problem is a ContentError naming the map (or tileset) file and
// the place in it.
Json scene_from_tiled_map(ContentLibrary& content, const std::filesystem::path& map_file);

}  // namespace torvund
