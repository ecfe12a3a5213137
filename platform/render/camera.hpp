#pragma once

#include <string_view>

#include "platform/core/math.hpp"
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

// An orthographic camera looking down -z at its object's x, y. Viewport coordinates run 0..1
// from the bottom left of its view; z passes through unchanged.
class Camera : public Component {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  enum class Clear { solid_color = 0, depth_only = 1 };

  float orthographic_size = 5.0f;  // half the view's height in world units
  int pixel_width = 1280;           // the screen the view is drawn to
  int pixel_height = 720;
  float depth = 0.0f;               // cameras draw in increasing depth
  Clear clear = Clear::solid_color;
  Color background{0.0f, 0.0f, 0.0f, 1.0f};

  static void describe(FieldList<Camera>& f);

  float aspect() const;
  Vec2 half_extent() const { return {orthographic_size * aspect(), orthographic_size}; }
  Rect view() const;
  Vec3 world_to_viewport(Vec3 world) const;
  Vec3 viewport_to_world(Vec3 viewport) const;
  Vec2 world_to_screen(Vec3 world) const;  // pixels from the bottom left

  void created() override;
  void removed() override;
};

}  // namespace torvund
