#include "platform/render/sprite_renderer.hpp"

namespace torvund {

void SpriteRenderer::describe(FieldList<SpriteRenderer>& f) {
  f.add("size", &SpriteRenderer::size)
      .add("offset", &SpriteRenderer::offset)
      .add("sortingLayer", &SpriteRenderer::sorting_layer)
      .add("order", &SpriteRenderer::order)
      .add("sprite", &SpriteRenderer::sprite)
      .add("color", &SpriteRenderer::color);
}

}  // namespace torvund
