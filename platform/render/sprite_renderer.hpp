#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_name.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Draws a sprite (or one frame of a sprite sheet) stretched over the renderer's rectangle,
// tinted by `color`. A negative scale on the object, or flipX / flipY, mirrors it.
//
// Materials: the rectangle is drawn once per material slot, in slot order (slot 0 below), each
// with its own texture (the slot's sprite, else the renderer's), main colour (times the
// renderer's colour) and texture offset and scale (see Material). No slots draw like one plain
// slot. `frame` applies to slots that show the renderer's own sprite; a slot with a sprite of
// its own shows that whole image. A missing sprite or frame draws nothing for that slot.

class SpriteRenderer : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "SpriteRenderer";

  SpriteName sprite;  // asset name under content/sprites, empty for none
  std::string frame;  // a frame of the sprite's sheet; empty for the whole image
  Color color{};
  bool flip_x = false;
  bool flip_y = false;
  std::vector<Material> materials;  // up to kMaxMaterials; later ones are not drawn
  // Below 1: drawn as a floor whose top edge is this fraction of its bottom (FloorRenderer).
  float perspective = 1.0f;

  static void describe(FieldList<SpriteRenderer>& f) { describe_sprite(f); }
  // The fields of a sprite renderer, for it and the classes that draw like it.
  template <class C>
  static void describe_sprite(FieldList<C>& f) {
    f.add("size", &SpriteRenderer::size)
        .add("offset", &SpriteRenderer::offset)
        .add("sortingLayer", &SpriteRenderer::sorting_layer)
        .add("order", &SpriteRenderer::order)
        .add("sprite", &SpriteRenderer::sprite)
        .add("frame", &SpriteRenderer::frame)
        .add("color", &SpriteRenderer::color)
        .add("flipX", &SpriteRenderer::flip_x)
        .add("flipY", &SpriteRenderer::flip_y)
        .add("materials", &SpriteRenderer::materials);
  }
  void set_sprite(std::string name) { sprite = std::move(name); }
  void set_frame(std::string name) { frame = std::move(name); }
  // The material of a slot (below kMaxMaterials), adding plain slots up to it if needed.
  Material& material(std::size_t slot = 0);

  void draw(DrawContext& ctx) const override;
};

}  // namespace torvund
