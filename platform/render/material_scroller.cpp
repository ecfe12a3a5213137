#include "platform/render/material_scroller.hpp"

#include <cmath>

#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void MaterialScroller::describe(FieldList<MaterialScroller>& f) {
  f.add("slot", &MaterialScroller::slot).add("speed", &MaterialScroller::speed);
}

void MaterialScroller::every_frame() {
  auto* r = object().get<SpriteRenderer>();
  if (!r || slot < 0 || static_cast<std::size_t>(slot) >= kMaxMaterials) return;
  Material& m = r->material(static_cast<std::size_t>(slot));
  const float dt = engine().time().delta_time();
  // Only the place within a repeat shows; wrapping keeps the offset small and precise.
  m.offset.x = std::fmod(m.offset.x + speed.x * dt, 1.0f);
  m.offset.y = std::fmod(m.offset.y + speed.y * dt, 1.0f);
}

}  // namespace torvund
