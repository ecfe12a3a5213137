#include "platform/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/render/draw_context.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

void SpriteRenderer::describe(FieldList<SpriteRenderer>& f) {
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

Material& SpriteRenderer::material(std::size_t slot) {
  if (slot >= kMaxMaterials) throw std::out_of_range("material slot " + std::to_string(slot));
  if (materials.size() <= slot) materials.resize(slot + 1);
  return materials[slot];
}

void SpriteRenderer::draw(DrawContext& ctx) const {
  static const Material kPlain{};
  const std::size_t slots = materials.empty() ? 1 : std::min(materials.size(), kMaxMaterials);

  // The rectangle is affine on screen: its origin (bottom left) and two edge vectors give
  // every corner of every piece.
  const Affine& m = object().world_matrix();
  const Vec2 h = size * 0.5f;
  const Vec2 s0 = ctx.to_screen(m.apply(Vec3(offset - h)));
  Vec2 da = ctx.to_screen(m.apply(Vec3(offset + Vec2{h.x, -h.y}))) - s0;
  Vec2 db = ctx.to_screen(m.apply(Vec3(offset + Vec2{-h.x, h.y}))) - s0;
  Vec2 origin = s0;
  if (flip_x) {
    origin += da;
    da = -da;
  }
  if (flip_y) {
    origin += db;
    db = -db;
  }
  // Unrotated sprites land on whole pixels, so pixel art does not shimmer as things move:
  // the top-left corner moves to a whole pixel (keeping the size steady as it moves), then
  // every corner rounds, which also closes the hairline gaps software rasterisers leave
  // between the pieces of a repeated texture.
  const bool aligned = std::fabs(da.y) < 1e-4f && std::fabs(db.x) < 1e-4f;
  if (aligned) {
    const Vec2 top_left{std::min(origin.x, origin.x + da.x), std::min(origin.y, origin.y + db.y)};
    origin += Vec2{std::round(top_left.x) - top_left.x, std::round(top_left.y) - top_left.y};
  }
  auto at = [&](float a, float b) {
    const Vec2 p = origin + da * a + db * b;
    return aligned ? Vec2{std::round(p.x), std::round(p.y)} : p;
  };

  for (std::size_t i = 0; i < slots; ++i) {
    const Material& mat = materials.empty() ? kPlain : materials[i];
    const bool own = mat.sprite.empty();
    const std::string& name = own ? sprite.value : mat.sprite.value;
    if (name.empty()) continue;
    const auto found = ctx.sprites().find(name, own ? std::string_view(frame) : std::string_view());
    if (!found) continue;
    const Rect* fr = &found->texels;
    const Color c{color.r * mat.color.r, color.g * mat.color.g, color.b * mat.color.b, color.a * mat.color.a};
    if (c.a <= 0.0f) continue;
    const float fw = fr->max.x - fr->min.x;
    const float fh = fr->max.y - fr->min.y;
    const auto us = split_texture_run(mat.offset.x, mat.offset.x + mat.scale.x);
    const auto vs = split_texture_run(mat.offset.y, mat.offset.y + mat.scale.y);
    for (const auto& v : vs) {
      // v runs up from the frame's bottom; texel rows run down from its top.
      const float top = fr->max.y - v.t1 * fh;
      const float bottom = fr->max.y - v.t0 * fh;
      for (const auto& u : us) {
        const Rect src{{fr->min.x + u.t0 * fw, top}, {fr->min.x + u.t1 * fw, bottom}};
        ctx.add_quad(*found->texture, src, {at(u.a0, v.a1), at(u.a1, v.a1), at(u.a1, v.a0), at(u.a0, v.a0)}, c,
                     object().id());
      }
    }
  }
}

}  // namespace torvund
