#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/sprite_name.hpp"

namespace torvund {

// One drawing of a renderer's rectangle: which texture, a main colour, and which part of the
// texture shows. Texture coordinates count whole frames from the frame's bottom left (u right,
// v up); the rectangle shows [offset, offset + scale] of them, repeating, so a growing
// offset.x scrolls the picture left and scale (3, 1) repeats it three times across.
struct Material {
  SpriteName sprite;  // empty: the renderer's own sprite
  Color color{};      // times the renderer's colour
  Vec2 offset{};
  Vec2 scale{1.0f, 1.0f};
  bool operator==(const Material&) const = default;
};

inline constexpr std::size_t kMaxMaterials = 4;
// Repeats per axis are capped so a stray scale cannot make millions of quads.
inline constexpr float kMaxTextureRepeats = 64.0f;

// A piece of a texture run across a rectangle along one axis: local fractions a0..a1 of the
// rectangle (0 at its left or bottom) show texture fractions t0..t1 of one repeat (t0 < t1).
struct TextureSpan {
  float a0 = 0.0f;
  float a1 = 1.0f;
  float t0 = 0.0f;
  float t1 = 1.0f;
  bool operator==(const TextureSpan&) const = default;
};

// Splits texture coordinates u0..u1 across a rectangle into spans that each stay inside one
// repeat (renderers cannot wrap textures themselves). A reversed run (u1 < u0) mirrors.
std::vector<TextureSpan> split_texture_run(float u0, float u1);

template <>
struct FieldTraits<Material> : ValueFieldTraits<Material> {
  static constexpr const char* name = "material";
  static Material parse(const Json& j, PrepareContext& ctx);
  static Json dump(const Material& m);
};

// A renderer's material slots: a list of up to kMaxMaterials.
template <>
struct FieldTraits<std::vector<Material>> : ValueFieldTraits<std::vector<Material>> {
  static constexpr const char* name = "material list";
  static std::vector<Material> parse(const Json& j, PrepareContext& ctx);
  static Json dump(const std::vector<Material>& v);
};

}  // namespace torvund
