#pragma once

#include <cstdint>
#include <vector>

#include "tools/pixelart/image.hpp"

namespace torvund::pixelart {

// The PNG file of `image`: 8-bit RGBA, no interlace, the image data in stored (uncompressed)
// deflate blocks. Pixel art is tiny, so compressing buys nothing worth a dependency, and the
// same pixels always give the same bytes.
std::vector<std::uint8_t> encode_png(const Image& image);

}  // namespace torvund::pixelart
