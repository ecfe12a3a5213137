#include "platform/render/sprite_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/render/draw_context.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

Material& SpriteRenderer::material(std::size_t slot) {
  if (slot >= kMaxMaterials) throw std::out_of_range("material slot " + std::to_string(slot));
  if (materials.size() <= slot) materials.resize(slot + 1);
  return materials[slot];
}

namespace {

// The smallest top edge a floor may have: a row of zero width has no depth to map.
constexpr float kMinPerspective = 0.01f;
// Floors are cut into rows this many pixels high (at most kMaxFloorRows): within one row the
// texture is mapped evenly and the row drawn square, which is true enough of a ground plane
// over two pixels.
constexpr float kFloorRowPixels = 2.0f;
constexpr int kMaxFloorRows = 160;

// Depth into a floor as the fraction of its texture run, at height b (0 bottom, 1 top) of a
// floor whose top edge is p of its bottom edge: rows lie at depths 1 / width.
float floor_depth(float b, float p) {
  const float width = 1.0f - (1.0f - p) * b;
  return (1.0f / width - 1.0f) / (1.0f / p - 1.0f);
}

}  // namespace

void SpriteRenderer::draw(DrawContext& ctx) const {
  static const Material kPlain{};
  const std::size_t slots = materials.empty() ? 1 : std::min(materials.size(), kMaxMaterials);
  const bool floor = perspective < 1.0f;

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
  // A floor keeps its far edge up; flipY turns its texture round in depth instead.
  if (flip_y && !floor) {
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

  const float p = std::clamp(perspective, kMinPerspective, 1.0f);
  const int rows = floor ? std::clamp(static_cast<int>(std::ceil(db.length() / kFloorRowPixels)), 1, kMaxFloorRows) : 1;
  // Where fraction `u` of a floor row at height `b` lies across the rectangle.
  auto across = [p](float u, float b) { return 0.5f + (u - 0.5f) * (1.0f - (1.0f - p) * b); };
  const auto screen_width = static_cast<float>(ctx.width());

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
    if (!floor) {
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
      continue;
    }
    for (int r = 0; r < rows; ++r) {
      const float b0 = static_cast<float>(r) / static_cast<float>(rows);
      const float b1 = static_cast<float>(r + 1) / static_cast<float>(rows);
      float d0 = floor_depth(b0, p);
      float d1 = floor_depth(b1, p);
      if (flip_y) {
        d0 = 1.0f - d0;
        d1 = 1.0f - d1;
      }
      const auto vs = split_texture_run(mat.offset.y + d0 * mat.scale.y, mat.offset.y + d1 * mat.scale.y);
      // A piece from height ba (showing texel height ta, counted up from the frame's bottom)
      // to height bb (showing tb), square to the rows at its middle's width: two pixels high,
      // the slant is lost in the pixels, and renderers blit rectangles far faster.
      auto piece = [&](float ba, float bb, float ta, float tb) {
        const float mid = 0.5f * (ba + bb);
        for (const auto& u : us) {
          const float left = across(u.a0, mid);
          const float right = across(u.a1, mid);
          const std::array<Vec2, 4> corners{at(left, bb), at(right, bb), at(right, ba), at(left, ba)};
          // A piece thinner than a pixel rounds away to nothing.
          if (corners[0].y == corners[3].y) continue;
          // Most of a wide floor's near rows lie beyond the screen's sides.
          const float lo = std::min(corners[0].x, corners[1].x);
          const float hi = std::max(corners[0].x, corners[1].x);
          if (hi < 0.0f || lo > screen_width) continue;
          const Rect src{{fr->min.x + u.t0 * fw, fr->max.y - tb}, {fr->min.x + u.t1 * fw, fr->max.y - ta}};
          ctx.add_quad(*found->texture, src, corners, c, object().id());
        }
      };
      for (const auto& v : vs) {
        const float ba = b0 + v.a0 * (b1 - b0);
        const float bb = b0 + v.a1 * (b1 - b0);
        const float ta = v.t0 * fh;
        const float tb = v.t1 * fh;
        if (tb - ta > 1.0f) {
          piece(ba, bb, ta, tb);
          continue;
        }
        // Near the eye a row shows part of one texel row or two: each part shows its whole
        // texel row, which is what nearest sampling gives, so no piece has a fraction of a
        // texel to show (a renderer blitting whole texels would lose it).
        for (float k = std::floor(ta); k < tb; k += 1.0f) {
          const float from = std::max(ta, k);
          const float to = std::min(tb, k + 1.0f);
          if (to - from <= 1e-6f) continue;
          const float f0 = (from - ta) / (tb - ta);
          const float f1 = (to - ta) / (tb - ta);
          const float p0 = ba + (bb - ba) * f0;
          const float p1 = ba + (bb - ba) * f1;
          piece(std::min(p0, p1), std::max(p0, p1), k, k + 1.0f);
        }
      }
    }
  }
}

}  // namespace torvund
