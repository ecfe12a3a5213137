#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/content/tiled/map_place.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// The global tile ids of a Tiled tile layer, row by row from the top left, flip bits still
// on. Reads "data" as a list of numbers (Tiled's CSV layer format) or as base64 of
// little-endian 32-bit ids without compression; compressed data, chunks (infinite maps) and
// a count other than width x height are refused through `place`.
std::vector<std::uint32_t> read_tile_data(const Json& layer, int width, int height, const MapPlace& place);

// Standard base64 (with or without padding, whitespace skipped). False on any other character
// or a length that is not whole bytes.
bool decode_base64(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace torvund
