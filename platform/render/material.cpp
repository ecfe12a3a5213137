/*
 * Cuts a repeating texture run into pieces that need no wrapping, and reads and writes materials
 * as JSON. Parsing works from the inside out: each level catches a FieldError and puts its own key
 * or index in front, so the message shows the path to the bad value.
 */
#include "platform/render/material.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/json_reader.hpp"

namespace torvund {

std::vector<TextureSpan> split_texture_run(float u0, float u1) {
  std::vector<TextureSpan> out;
  // A run that is not finite yields no spans, so nothing of it shows.
  if (!std::isfinite(u0) || !std::isfinite(u1)) return out;
  const bool reversed = u1 < u0;
  float lo = std::min(u0, u1);
  float hi = std::max(u0, u1);
  // Only the place within a repeat matters; dropping whole repeats keeps precision after a
  // long scroll.
  const float whole = std::floor(lo);
  // This leaves lo in 0..1: a run from -0.25 to 0.75 has a floor of -1 and becomes 0.75 to 1.75.
  lo -= whole;
  hi -= whole;
  // The cap is measured from lo, so a run that starts inside a repeat can still touch one cell
  // more than the cap.
  hi = std::min(hi, lo + kMaxTextureRepeats);
  if (hi - lo < 1e-6f) {
    // A zero scale shows one line of texels stretched.
    out.push_back({0.0f, 1.0f, lo, lo});
    return out;
  }
  const float span = hi - lo;
  const int cells = static_cast<int>(std::ceil(hi));
  // Each turn clips the run to one repeat. For 0.75 to 1.75, k = 0 gives local 0..0.25 showing
  // 0.75..1, and k = 1 gives local 0.25..1 showing 0..0.75.
  for (int k = 0; k < cells; ++k) {
    const auto fk = static_cast<float>(k);
    const float c0 = std::max(lo, fk);
    const float c1 = std::min(hi, fk + 1.0f);
    // Rounding can leave a sliver at a cell's edge, which would add a quad with no visible width.
    if (c1 - c0 <= 1e-6f) continue;
    TextureSpan s{(c0 - lo) / span, (c1 - lo) / span, c0 - fk, c1 - fk};
    // Mirroring flips the local ends and leaves t0 < t1, so a0 is then the larger: local 0..0.25
    // becomes 1..0.75.
    if (reversed) s = {1.0f - s.a0, 1.0f - s.a1, s.t0, s.t1};
    out.push_back(s);
  }
  return out;
}

Material FieldTraits<Material>::parse(const Json& j, PrepareContext& ctx) {
  if (!j.is_object()) field_type_error("material {\"sprite\", \"color\", \"offset\", \"scale\"}", j);
  Material m;
  // Keys may come in any order, and one left out keeps the default set in Material.
  for (const auto& [key, v] : j.items()) {
    try {
      if (key == "sprite")
        m.sprite = FieldTraits<SpriteName>::parse(v, ctx);
      else if (key == "color")
        m.color = FieldTraits<Color>::parse(v, ctx);
      else if (key == "offset")
        m.offset = FieldTraits<Vec2>::parse(v, ctx);
      else if (key == "scale")
        m.scale = FieldTraits<Vec2>::parse(v, ctx);
      else
        throw FieldError("unknown material key '" + shown_name(key) + "'");
    } catch (const FieldError& e) {
      // The unknown-key error is thrown inside the try as well, so it also gets this prefix.
      throw FieldError("'" + shown_name(key) + "': " + e.what());
    }
  }
  return m;
}

Json FieldTraits<Material>::dump(const Material& m) {
  return Json{{"sprite", m.sprite.value},
              {"color", FieldTraits<Color>::dump(m.color)},
              {"offset", FieldTraits<Vec2>::dump(m.offset)},
              {"scale", FieldTraits<Vec2>::dump(m.scale)}};
}

std::vector<Material> FieldTraits<std::vector<Material>>::parse(const Json& j, PrepareContext& ctx) {
  if (!j.is_array()) field_type_error("list of materials", j);
  // Checked first, so an overlong list is refused before any material is parsed.
  if (j.size() > kMaxMaterials)
    throw FieldError("at most " + std::to_string(kMaxMaterials) + " materials, got " + std::to_string(j.size()));
  std::vector<Material> out;
  for (std::size_t i = 0; i < j.size(); ++i) {
    try {
      out.push_back(FieldTraits<Material>::parse(j[i], ctx));
    } catch (const FieldError& e) {
      // With the prefix added by the material's own parse, an error in the second slot's colour
      // begins "[1]: 'color': ".
      throw FieldError("[" + std::to_string(i) + "]: " + e.what());
    }
  }
  return out;
}

Json FieldTraits<std::vector<Material>>::dump(const std::vector<Material>& v) {
  Json out = Json::array();
  for (const auto& m : v) out.push_back(FieldTraits<Material>::dump(m));
  return out;
}

}  // namespace torvund
