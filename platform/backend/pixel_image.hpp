#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace torvund {

class DrawList;
class SpriteLibrary;

// A frame's pixels in memory, RGBA with 8 bits a channel, rows from the top.
struct PixelImage {
  struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    bool operator==(const Pixel&) const = default;
  };
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Pixel at(int x, int y) const;
};

// Draws a frame with SDL's software renderer into memory: no display, no GPU.
PixelImage rasterise(const DrawList& frame, SpriteLibrary& sprites);
// Writes a PNG; false with `error` set when it cannot.
bool save_png(const PixelImage& image, const std::filesystem::path& file, std::string& error);

}  // namespace torvund
