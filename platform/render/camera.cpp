/*
 * Converts points between world space, the 0..1 viewport and screen pixels, centred on the
 * object's position and scaled by the half extent. The pixel conversions go through the viewport
 * ones, so a change there reaches both. Creation and removal keep the engine's camera list in
 * step.
 */
#include "platform/render/camera.hpp"

#include "platform/render/renderer.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void Camera::describe(FieldList<Camera>& f) {
  f.add("orthographicSize", &Camera::orthographic_size)
      .add("pixelWidth", &Camera::pixel_width)
      .add("pixelHeight", &Camera::pixel_height)
      .add("depth", &Camera::depth)
      .add("clear", &Camera::clear)
      .add("background", &Camera::background)
      .add("cullingMask", &Camera::culling_mask);
}

float Camera::aspect() const {
  // Both sizes must be positive, or 16:9 stands in, so there is no division by zero. 640 by 360
  // gives 1.78, and an orthographic size of 5 then a half extent of about 8.89 by 5.
  return pixel_height > 0 && pixel_width > 0 ? static_cast<float>(pixel_width) / static_cast<float>(pixel_height)
                                             : 16.0f / 9.0f;
}

Rect Camera::view() const {
  const Vec2 c = object().position().xy();
  const Vec2 h = half_extent();
  return {c - h, c + h};
}

Vec3 Camera::world_to_viewport(Vec3 world) const {
  const Vec2 c = object().position().xy();
  const Vec2 h = half_extent();
  // An extent of zero or less counts as 1 to keep the divisions finite. With the camera at x 0 and
  // a half width of 8, world x 4 becomes 4 / 16 + 0.5 = 0.75.
  const float w = h.x > 0.0f ? h.x : 1.0f;
  const float hh = h.y > 0.0f ? h.y : 1.0f;
  return {(world.x - c.x) / (2.0f * w) + 0.5f, (world.y - c.y) / (2.0f * hh) + 0.5f, world.z - object().position().z};
}

Vec3 Camera::viewport_to_world(Vec3 viewport) const {
  const Vec2 c = object().position().xy();
  const Vec2 h = half_extent();
  return {c.x + (viewport.x - 0.5f) * 2.0f * h.x, c.y + (viewport.y - 0.5f) * 2.0f * h.y,
          viewport.z + object().position().z};
}

Vec2 Camera::world_to_screen(Vec3 world) const {
  const Vec3 v = world_to_viewport(world);
  return {v.x * static_cast<float>(pixel_width), v.y * static_cast<float>(pixel_height)};
}

Vec3 Camera::screen_to_world(Vec2 screen) const {
  const float w = pixel_width > 0 ? static_cast<float>(pixel_width) : 1.0f;
  const float h = pixel_height > 0 ? static_cast<float>(pixel_height) : 1.0f;
  return viewport_to_world({screen.x / w, screen.y / h, 0.0f});
}

void Camera::created() { engine().visibility().add(this); }
void Camera::removed() { engine().visibility().remove(this); }

}  // namespace torvund
