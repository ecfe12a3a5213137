/*
 * Turns touch shapes into draw items, gathered in one canvas pass appended to the frame.
 * draw_touch_controls() scales each shape from screen fractions to the frame's size, has disc()
 * append the triangles of its circle, and then adds a button's label as a text item. Labels follow
 * their disc in the list, so the result relies on items being painted in list order.
 */
#include "platform/backend/touch_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/draw_list.hpp"

namespace torvund {
namespace {

constexpr int kDiscSegments = 24;

// A disc as a fan of triangles: quads whose last two corners meet.
void disc(DrawPass& pass, Vec2 centre, float radius, Color color) {
  for (int i = 0; i < kDiscSegments; ++i) {
    // The end angle of one slice is computed just like the start angle of the next, so neighbours
    // share an edge without a gap.
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDiscSegments;
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kDiscSegments;
    const Vec2 p0 = centre + Vec2{std::cos(a0), std::sin(a0)} * radius;
    const Vec2 p1 = centre + Vec2{std::cos(a1), std::sin(a1)} * radius;
    DrawItem& item = pass.items.emplace_back();
    item.corners = {centre, p0, p1, p1};
    item.color = color;
  }
}

}  // namespace

void draw_touch_controls(DrawList& frame, const std::vector<TouchShape>& shapes) {
  if (shapes.empty()) return;
  DrawPass& pass = frame.passes.emplace_back();
  pass.kind = DrawPass::Kind::canvas;
  pass.name = "touch controls";
  const auto w = static_cast<float>(frame.width);
  const auto h = static_cast<float>(frame.height);
  for (const TouchShape& s : shapes) {
    const Vec2 centre{s.rect.center().x * w, s.rect.center().y * h};
    // The smaller side in pixels decides, which keeps the disc round: 0.1 by 0.2 of a 1280x720
    // frame is 128 by 144, so the radius is 64.
    const float radius = 0.5f * std::min(s.rect.w * w, s.rect.h * h);
    const float alpha = s.kind == TouchShape::Kind::stick_base ? 0.25f : (s.pressed ? 0.6f : 0.35f);
    disc(pass, centre, radius, {1.0f, 1.0f, 1.0f, alpha});
    if (s.kind == TouchShape::Kind::button && !s.label.empty()) {
      DrawItem& text = pass.items.emplace_back();
      text.kind = DrawItem::Kind::text;
      text.corners = {Vec2{centre.x - radius, centre.y - radius}, Vec2{centre.x + radius, centre.y - radius},
                      Vec2{centre.x + radius, centre.y + radius}, Vec2{centre.x - radius, centre.y + radius}};
      text.color = {1.0f, 1.0f, 1.0f, 0.9f};
      text.text = s.label;
      // A radius of 64 gives size 51; a radius of 5 would give 4 and is raised to 8.
      text.font_size = std::max(8, static_cast<int>(radius * 0.8f));
      text.align = TextAlign::center;
    }
  }
}

}  // namespace torvund
