#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Scrolls one material slot of its object's SpriteRenderer: the slot's texture offset grows by
// `speed` (whole frames per second of game time), for scrolling skies, parallax and roads.
class MaterialScroller : public Component {
 public:
  static constexpr std::string_view kTypeName = "MaterialScroller";

  int slot = 0;
  Vec2 speed{0.1f, 0.0f};

  static void describe(FieldList<MaterialScroller>& f);
  void every_frame() override;
};

}  // namespace torvund
