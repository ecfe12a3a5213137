#pragma once

#include <string>
#include <string_view>

#include "platform/ui/ui_element.hpp"

namespace torvund {

// A sprite (or one frame of it) stretched over the element's box, tinted by `color`; without
// a sprite, the box filled with the colour (stretched, a full-screen overlay or fade).
class Image : public UiElement {
 public:
  static constexpr std::string_view kTypeName = "Image";

  SpriteName sprite;
  std::string frame;
  Color color{};

  static void describe(FieldList<Image>& f);
  void draw_ui(UiPainter& p, const Rect& box) const override;
};

}  // namespace torvund
