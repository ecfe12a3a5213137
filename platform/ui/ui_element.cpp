/*
 * Places UI elements in their parent's box and turns drawing calls into items of one draw pass. An
 * element computes its box with y up, and the painter flips it to y down as it fills the item.
 * Opacity is painter state that scales the alpha of every later call until it is set again, so it
 * must be set before the drawing it should affect.
 */
#include "platform/ui/ui_element.hpp"

#include <cmath>

#include "platform/render/sprite_library.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

UiPainter::UiPainter(DrawList& list, DrawPass& pass, SpriteLibrary& sprites)
    : list_(list), pass_(pass), sprites_(sprites) {}

Rect UiPainter::screen() const {
  return {{0.0f, 0.0f}, {static_cast<float>(list_.width), static_cast<float>(list_.height)}};
}

// The order is top left, top right, bottom right, bottom left. On a screen 180 high, a box from y
// 10 to 30 gets its top at 150 and its bottom at 170.
std::array<Vec2, 4> UiPainter::corners(const Rect& box) const {
  const auto h = static_cast<float>(list_.height);
  return {Vec2{box.min.x, h - box.max.y}, Vec2{box.max.x, h - box.max.y}, Vec2{box.max.x, h - box.min.y},
          Vec2{box.min.x, h - box.min.y}};
}

void UiPainter::fill(const Rect& box, Color color, std::uint64_t object) {
  const Color c = faded(color);
  if (c.a <= 0.0f || box.max.x <= box.min.x || box.max.y <= box.min.y) return;
  DrawItem& item = pass_.items.emplace_back();
  item.corners = corners(box);
  item.color = c;
  item.object = object;
}

void UiPainter::image(const SpriteName& sprite, std::string_view frame, const Rect& box, Color color,
                      std::uint64_t object) {
  const Color c = faded(color);
  if (c.a <= 0.0f) return;
  // The lookup comes before the item is added, so a missing sprite leaves no blank item in the
  // pass.
  const auto found = sprites_.find(sprite.value, frame);
  if (!found) return;
  DrawItem& item = pass_.items.emplace_back();
  item.texture = list_.texture_index(*found->texture);
  item.src = found->texels;
  item.corners = corners(box);
  item.color = c;
  item.object = object;
}

void UiPainter::text(const std::string& text, int font_size, TextAlign align, const Rect& box, Color color,
                     std::uint64_t object, TextVAlign valign) {
  const Color c = faded(color);
  if (c.a <= 0.0f || text.empty() || font_size <= 0) return;
  DrawItem& item = pass_.items.emplace_back();
  item.kind = DrawItem::Kind::text;
  item.corners = corners(box);
  item.color = c;
  item.object = object;
  item.text = text;
  item.font_size = font_size;
  item.align = align;
  item.valign = valign;
}

Rect UiElement::place(const Rect& parent) const {
  const Vec3 p = object().local_position();
  // A stretched box ignores size, anchor, pivot and scale.
  if (stretch) return {parent.min + p.xy(), parent.max + p.xy()};
  const Vec3 s = object().local_scale();
  // The absolute value keeps the box from turning inside out when the object is mirrored by a
  // negative scale.
  const Vec2 sz{size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
  const Vec2 extent = parent.max - parent.min;
  // With a 320 by 180 parent at the origin, the default size, anchor and pivot and a position of
  // (10, 0), the point is (170, 90) and the box runs from (120, 40) to (220, 140).
  const Vec2 point = parent.min + Vec2{extent.x * anchor.x, extent.y * anchor.y} + p.xy();
  const Vec2 min = point - Vec2{sz.x * pivot.x, sz.y * pivot.y};
  return {min, min + sz};
}

}  // namespace torvund
