#pragma once

#include <string>

#include "tools/pixelart/image.hpp"
#include "tools/pixelart/pixel_art.hpp"

namespace torvund::icon {

// `image` enlarged `factor` times by nearest neighbour: every pixel becomes a factor x factor
// square of its colour, so pixel art keeps hard edges at every size. factor >= 1.
pixelart::Image scale_nearest(const pixelart::Image& image, int factor);

// The icon of `size` x `size` pixels drawn from a pixel-art source (docs/assets.md) of exactly
// one square frame whose side divides `size`. Throws tools::ToolError "source: what" otherwise,
// so an icon never comes out blurred or stretched.
pixelart::Image icon_image(const pixelart::PixelArt& art, int size, const std::string& source);

}  // namespace torvund::icon
