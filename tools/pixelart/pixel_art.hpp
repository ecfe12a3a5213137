#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pixelart/image.hpp"

namespace torvund::pixelart {

// A pixel-art source (content/art/NAME.txt, docs/assets.md): a palette that maps characters
// to colours and one or more equally sized frames drawn as rows of those characters.
//
//   # comment lines start with '#'
//   size 4 2            frame width and height in pixels
//   columns 2           frames per row of the sheet (default: all in one row)
//   palette
//   . transparent
//   k #1a1c2c           #RRGGBB or #RRGGBBAA
//   frame idle          then exactly `height` rows of `width` palette characters
//   .kk.
//   k..k
struct PixelArt {
  struct Frame {
    std::string name;
    Image image;
    int line = 0;  // of its 'frame' line, for messages
  };

  int frame_width = 0;
  int frame_height = 0;
  int columns = 0;
  std::map<char, Rgba> palette;
  std::vector<Frame> frames;

  int rows() const { return (static_cast<int>(frames.size()) + columns - 1) / columns; }
  // Top left pixel of frame `index` in the sheet.
  int frame_x(std::size_t index) const {
    return static_cast<int>(index % static_cast<std::size_t>(columns)) * frame_width;
  }
  int frame_y(std::size_t index) const {
    return static_cast<int>(index / static_cast<std::size_t>(columns)) * frame_height;
  }
  // Every frame in a grid of `columns`, left to right, top to bottom; unused cells clear.
  Image sheet() const;
  // The sheet description the sprite library reads beside the image (NAME.json):
  // {"grid": {"cellSize": [w, h], "count": n, "names": [...]}}; cells are numbered and named.
  std::string sheet_json() const;
};

inline constexpr int kMaxFrameSide = 1024;
inline constexpr int kMaxSheetSide = 4096;
inline constexpr int kMaxFrames = 256;

// Parses a source. `source` names it in messages ("content/art/hero.txt"). Throws
// tools::ToolError "source:line: what".
PixelArt parse_pixel_art(std::string_view text, const std::string& source);

}  // namespace torvund::pixelart
