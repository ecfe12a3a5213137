#pragma once

#include <string_view>

#include "platform/core/math.hpp"
#include "platform/render/screen.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

struct Rect {
  Vec2 min{};
  Vec2 max{};
  bool overlaps(const Rect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

// An orthographic camera looking along z at its object's x, y. Viewport coordinates run 0..1
// from the bottom left of its view; viewport z is the distance in front of the camera (world z
// minus the camera's), and farther things are drawn first within an order. Cameras draw in
// increasing depth, each over the whole screen: a solid-colour camera clears first, a
// depth-only one keeps what earlier cameras drew. A camera draws, and sees for visibility, the
// renderers whose object's layer is in its culling mask.
class Camera : public Component {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  enum class Clear { solid_color = 0, depth_only = 1 };

  float orthographic_size = 5.0f;   // half the view's height in world units
  int pixel_width = kLogicalWidth;  // the screen the view is drawn to (its aspect shapes the view)
  int pixel_height = kLogicalHeight;
  float depth = 0.0f;  // cameras draw in increasing depth
  Clear clear = Clear::solid_color;
  Color background{0.0f, 0.0f, 0.0f, 1.0f};
  LayerMask culling_mask = LayerMask::all();

  static void describe(FieldList<Camera>& f);

  float aspect() const;
  Vec2 half_extent() const { return {orthographic_size * aspect(), orthographic_size}; }
  Rect view() const;
  Vec3 world_to_viewport(Vec3 world) const;
  Vec3 viewport_to_world(Vec3 viewport) const;
  Vec2 world_to_screen(Vec3 world) const;   // pixels from the bottom left
  Vec3 screen_to_world(Vec2 screen) const;  // at the camera's own z
  bool draws_layer(int layer) const { return culling_mask.contains(layer); }

  void created() override;
  void removed() override;
};

}  // namespace torvund
