#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/camera.hpp"

namespace torvund {

enum class TextAlign { left = 0, center = 1, right = 2 };
// Where a text's lines sit in its box: centred, or from the top (a text typed out letter by
// letter keeps its first line in place as lines are added).
enum class TextVAlign { middle = 0, top = 1 };

// One thing drawn: a quad (textured or a solid colour) or a line of text. Positions are
// pixels of the logical screen, y down from its top left.
struct DrawItem {
  enum class Kind : std::uint8_t { quad, text };
  Kind kind = Kind::quad;
  int texture = -1;  // index into DrawList::textures(); -1 draws the colour alone
  Rect src{};        // texels of the texture, y down from the image's top left
  // Where src's top-left, top-right, bottom-right and bottom-left corners land; a text's box.
  std::array<Vec2, 4> corners{};
  Color color{};
  std::uint64_t object = 0;  // id of the scene object it came from
  std::string text;
  int font_size = 0;
  TextAlign align = TextAlign::left;
  TextVAlign valign = TextVAlign::middle;

  Vec2 top_left() const { return corners[0]; }
  Vec2 bottom_right() const { return corners[2]; }
};

// One camera's or canvas's share of a frame, in drawing order.
struct DrawPass {
  enum class Kind : std::uint8_t { camera, canvas };
  enum class Clear : std::uint8_t { none, solid_color };  // none keeps what earlier passes drew
  Kind kind = Kind::camera;
  std::string name;    // the object of the camera or canvas
  float depth = 0.0f;  // a camera's depth, a canvas's sort order
  Clear clear = Clear::none;
  Color background{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<DrawItem> items;
};

// Everything a frame draws, independent of how it gets drawn: a window paints it, the
// headless backend keeps it for tests and rasterises it for screenshots.
class DrawList {
 public:
  int width = 0;
  int height = 0;
  std::vector<DrawPass> passes;

  // The index a sprite's texture goes by in this frame's items.
  int texture_index(std::string_view sprite);
  const std::vector<std::string>& textures() const { return textures_; }
  const std::string& texture_name(int index) const { return textures_.at(static_cast<std::size_t>(index)); }
  std::size_t item_count() const;
  void clear();

 private:
  std::vector<std::string> textures_;
  std::unordered_map<std::string, int> texture_ids_;
};

}  // namespace torvund
