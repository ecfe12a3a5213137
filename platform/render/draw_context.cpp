/*
 * Fixes one camera's world-to-pixel mapping at construction and appends quads to that camera's
 * pass. Corners arrive already in screen pixels, so to_screen has to be applied before a quad is
 * added.
 */
#include "platform/render/draw_context.hpp"

#include "platform/render/camera.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

DrawContext::DrawContext(DrawList& list, DrawPass& pass, const Camera& camera, SpriteLibrary& sprites,
                         Vec2 camera_shift)
    : list_(list), pass_(pass), camera_(camera), sprites_(sprites) {
  // The camera's view spans the whole screen.
  const Rect v = camera.view();
  // World y runs up and screen y down, so the top left pairs the smallest x with the largest y.
  origin_ = Vec2{v.min.x, v.max.y} + camera_shift;
  const float w = v.max.x - v.min.x;
  const float h = v.max.y - v.min.y;
  // A list 640 wide over a view 16 units wide gives 40 pixels per unit. An empty view gives 0,
  // which puts its points at pixel 0 instead of dividing by zero.
  pixels_per_unit_ = {w > 0.0f ? static_cast<float>(list.width) / w : 0.0f,
                      h > 0.0f ? static_cast<float>(list.height) / h : 0.0f};
}

void DrawContext::add_quad(std::string_view sprite, Rect src, const std::array<Vec2, 4>& corners, Color color,
                           std::uint64_t object) {
  // Leaving before texture_index keeps an invisible quad from adding its sprite to the frame's
  // textures.
  if (color.a <= 0.0f) return;
  DrawItem& item = pass_.items.emplace_back();
  item.texture = sprite.empty() ? -1 : list_.texture_index(sprite);
  item.src = src;
  item.corners = corners;
  item.color = color;
  item.object = object;
}

void DrawContext::add_picture(std::shared_ptr<const Picture> picture, Rect src, const std::array<Vec2, 4>& corners,
                              Color color, std::uint64_t object) {
  if (color.a <= 0.0f || !picture) return;
  DrawItem& item = pass_.items.emplace_back();
  // The item shares ownership, so the picture lives at least as long as the item does.
  item.picture = std::move(picture);
  item.src = src;
  item.corners = corners;
  item.color = color;
  item.object = object;
}

}  // namespace torvund
