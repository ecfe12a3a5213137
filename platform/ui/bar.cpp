/*
 * Draws a meter as two rectangles: the whole box in the back colour, then the filled part over it,
 * anchored to the edge the direction starts from.
 */
#include "platform/ui/bar.hpp"

#include <cmath>

#include "platform/scene/scene_object.hpp"

namespace torvund {

void Bar::describe(FieldList<Bar>& f) {
  describe_box(f);
  f.add("fill", &Bar::fill)
      .add("color", &Bar::color)
      .add("backColor", &Bar::back_color)
      .add("direction", &Bar::direction);
}

void Bar::set_fill(float value) { fill = std::isnan(value) ? 0.0f : clamp01(value); }

// The field is public and can be written without set_fill(), so drawing clamps again.
float Bar::shown_fill() const { return std::isnan(fill) ? 0.0f : clamp01(fill); }

void Bar::draw_ui(UiPainter& p, const Rect& box) const {
  p.fill(box, back_color, object().id());
  const float f = shown_fill();
  if (f <= 0.0f) return;
  Rect part = box;
  const float w = (box.max.x - box.min.x) * f;
  const float h = (box.max.y - box.min.y) * f;
  switch (direction) {
    case BarDirection::left_to_right: part.max.x = box.min.x + w; break;
    // A fill of 0.25 in a box 200 wide covers the rightmost 50.
    case BarDirection::right_to_left: part.min.x = box.max.x - w; break;
    case BarDirection::bottom_to_top: part.max.y = box.min.y + h; break;
    case BarDirection::top_to_bottom: part.min.y = box.max.y - h; break;
  }
  p.fill(part, color, object().id());
}

}  // namespace torvund
