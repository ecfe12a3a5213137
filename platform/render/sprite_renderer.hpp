#pragma once

#include <string>
#include <string_view>

#include "platform/render/renderer.hpp"

namespace torvund {

// Draws a sprite (by asset name) with a colour tint.
class SpriteRenderer : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "SpriteRenderer";

  std::string sprite;  // asset name under content/sprites, empty for none
  Color color{};

  static void describe(FieldList<SpriteRenderer>& f);
  void set_sprite(std::string name) { sprite = std::move(name); }
};

}  // namespace torvund
