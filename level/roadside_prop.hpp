#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

class CaminoStage;
class FloorRenderer;

// Something standing on the motorcycle road's ground (a tree, a gravestone, the gate at the
// end) that the road carries toward the viewer in perspective. `road` is the road object: its
// FloorRenderer says where the ground lies and how deep it runs, its CaminoStage how far the
// ground moved. The prop sits on the ground row of its `depth` (1 at the floor's near edge,
// 1 / perspective at its far edge; 0 starts it at the far edge), `lateral` units beside the
// floor's middle at the near edge and so 1 / depth as far at its own row, scaled 1 / depth
// times its own scale, at world depth `depth` so nearer props cover farther ones. Every frame
// it comes nearer by as much ground as the road's texture moved, so it stands still when the
// road does; once nearer than `nearest` (below the view) it is removed.
class RoadsideProp : public Component {
 public:
  static constexpr std::string_view kTypeName = "RoadsideProp";

  ObjectRef road;
  float lateral = 0.0f;
  float depth = 0.0f;
  float nearest = 0.6f;

  static void describe(FieldList<RoadsideProp>& f);

  void created() override;
  void first_frame() override;
  void every_frame() override;

  // Puts it where its depth says (and starts it at the far edge if it has none yet).
  void place();
  // Where a thing passing the floor's row at height `y` at x `x` stands at the near edge.
  static float lateral_for(const SceneObject& road, float x, float y);

 private:
  const FloorRenderer* floor() const;
  const CaminoStage* camino() const;

  float rolled_ = 0.0f;  // the road's texture offset last seen
  bool seen_ = false;
  Vec3 own_scale_{1.0f, 1.0f, 1.0f};
};

}  // namespace torvund
