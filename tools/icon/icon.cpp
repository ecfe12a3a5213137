/*
 * Enlarges square one-frame pixel art to an icon by a whole factor: icon_image checks the shape
 * and size, then scale_nearest copies the pixels.
 */
#include "tools/icon/icon.hpp"

#include "tools/common/tool_error.hpp"

namespace torvund::icon {

pixelart::Image scale_nearest(const pixelart::Image& image, int factor) {
  pixelart::Image out(image.width * factor, image.height * factor);
  // Integer division picks the source pixel: with factor 3, output columns 0 to 2 read column 0
  // and 3 to 5 read column 1.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.at(x, y) = image.at(x / factor, y / factor);
  return out;
}

pixelart::Image icon_image(const pixelart::PixelArt& art, int size, const std::string& source) {
  if (art.frames.size() != 1)
    throw tools::ToolError(source + ": an icon is one frame, this has " + std::to_string(art.frames.size()));
  const int side = art.frame_width;
  if (art.frame_height != side)
    throw tools::ToolError(source + ": an icon is square, this is " + std::to_string(side) + "x" +
                           std::to_string(art.frame_height));
  // The first test also refuses size 0, which would pass the remainder test. A side of 16 accepts
  // 48 (factor 3) and refuses 40.
  if (size < side || size % side != 0)
    throw tools::ToolError(source + ": size " + std::to_string(size) + " is not a whole multiple of the art's " +
                           std::to_string(side) + " pixels");
  return scale_nearest(art.frames.front().image, size / side);
}

}  // namespace torvund::icon
