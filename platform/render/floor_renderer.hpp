#pragma once

#include <string_view>

#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// A sprite renderer that draws its rectangle as ground seen from a low eye: its bottom edge
// near, its top edge far and `perspective` times as wide, every row centred, and the texture's
// v running into the distance with depth, so its rows crowd toward the top as they would on a
// real plane. flipY turns the texture round in depth instead of mirroring the shape: v then
// runs toward the viewer, so a falling v offset brings the ground closer. Every other field
// works as a SpriteRenderer's; the whole rectangle still counts for visibility.
class FloorRenderer : public SpriteRenderer {
 public:
  static constexpr std::string_view kTypeName = "FloorRenderer";

  FloorRenderer() { perspective = 0.5f; }
  static void describe(FieldList<FloorRenderer>& f) {
    describe_sprite(f);
    f.add("perspective", &FloorRenderer::perspective);
  }
};

}  // namespace torvund
