#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/camera.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// What is known of a sprite asset without decoding it: its size and its named frames.
struct SpriteSheet {
  int width = 0;
  int height = 0;
  std::vector<std::pair<std::string, Rect>> frames;  // texels, y down

  Rect whole() const { return {{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}}; }
  // The frame of that name; an empty name is the whole image. Nullopt if the sheet has none.
  std::optional<Rect> frame(std::string_view name) const;
};

struct PngSize {
  int width = 0;
  int height = 0;
};

// Width and height from a PNG's header, without decoding it; nullopt when the file is not a
// PNG (or cannot be read).
std::optional<PngSize> read_png_size(const std::filesystem::path& file);

// Reads the sheet description beside an image of the given size (docs/rendering.md):
//   {"grid": {"cellSize": [w, h], "count": n, "names": ["idle", ...]},
//    "frames": {"name": [x, y, w, h], ...}}
// Both keys are optional. Grid cells run row by row from the top left, as many a row as fit,
// `count` in all (default: all that fit); they are named "0", "1", ... and by `names` in
// order. "frames" names rectangles of their own. Throws FieldError for a malformed
// description, a name given twice or a frame outside the image.
SpriteSheet parse_sprite_sheet(const Json& j, int width, int height);

}  // namespace torvund
