#include "level/roadside_prop.hpp"

#include <algorithm>

#include "level/camino_stage.hpp"
#include "platform/render/floor_renderer.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

constexpr float kMinPerspective = 0.01f;

// The floor's rectangle in the world: its bottom edge, height, middle and perspective. The
// road object is expected unturned and unscaled, as a floor is.
struct Ground {
  float bottom = 0.0f;
  float height = 0.0f;
  float middle = 0.0f;
  float perspective = 1.0f;
  float far_depth() const { return 1.0f / perspective; }
  // Height of the row `depth` away: rows lie where the floor is 1 / depth as wide.
  float row(float depth) const { return bottom + height * (1.0f - 1.0f / depth) / (1.0f - perspective); }
  float depth_at(float y) const { return 1.0f / (1.0f - (1.0f - perspective) * (y - bottom) / height); }
};

Ground ground_of(const SceneObject& road, const FloorRenderer& f) {
  const Vec3 at = road.position();
  Ground g;
  g.height = f.size.y;
  g.bottom = at.y + f.offset.y - f.size.y * 0.5f;
  g.middle = at.x + f.offset.x;
  g.perspective = std::clamp(f.perspective, kMinPerspective, 0.999f);
  return g;
}

}  // namespace

void RoadsideProp::describe(FieldList<RoadsideProp>& f) {
  f.add("road", &RoadsideProp::road)
      .add("lateral", &RoadsideProp::lateral)
      .add("depth", &RoadsideProp::depth)
      .add("nearest", &RoadsideProp::nearest);
}

void RoadsideProp::created() { own_scale_ = object().local_scale(); }

const FloorRenderer* RoadsideProp::floor() const {
  const SceneObject* r = road.get();
  return r != nullptr ? r->get<FloorRenderer>() : nullptr;
}

const CaminoStage* RoadsideProp::camino() const {
  const SceneObject* r = road.get();
  return r != nullptr ? r->get<CaminoStage>() : nullptr;
}

float RoadsideProp::lateral_for(const SceneObject& road, float x, float y) {
  const FloorRenderer* f = road.get<FloorRenderer>();
  if (f == nullptr) return x;
  const Ground g = ground_of(road, *f);
  return (x - g.middle) * g.depth_at(y);
}

void RoadsideProp::place() {
  const FloorRenderer* f = floor();
  if (f == nullptr) return;
  const Ground g = ground_of(*road.get(), *f);
  if (depth <= 0.0f) depth = g.far_depth();
  // From the moment it is placed, it goes with every step the ground takes.
  if (const CaminoStage* c = camino(); c != nullptr && !seen_) {
    rolled_ = c->rollroad;
    seen_ = true;
  }
  const float near = 1.0f / depth;
  object().set_position({g.middle + lateral * near, g.row(depth), depth});
  object().set_local_scale({own_scale_.x * near, own_scale_.y * near, own_scale_.z});
}

void RoadsideProp::first_frame() { place(); }

void RoadsideProp::every_frame() {
  const FloorRenderer* f = floor();
  const CaminoStage* c = camino();
  if (f == nullptr || c == nullptr) return;
  const Ground g = ground_of(*road.get(), *f);
  if (!seen_) {
    rolled_ = c->rollroad;
    seen_ = true;
  }
  // The texture runs scale.y repeats over the floor's depth, from 1 to its far edge.
  const float repeats = f->materials.empty() ? 1.0f : f->materials[0].scale.y;
  if (repeats > 0.0f) depth -= (rolled_ - c->rollroad) * (g.far_depth() - 1.0f) / repeats;
  rolled_ = c->rollroad;
  if (depth < nearest) {
    engine().remove(&object());
    return;
  }
  place();
}

}  // namespace torvund
