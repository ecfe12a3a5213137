/*
 * Turns finger events into held buttons, stick values and shapes to draw. finger_down picks a
 * control and records the finger with it; finger_move updates only the position, and finger_up or
 * release_all drops the record. Everything else is worked out on demand from that list and the
 * layout, so no separate pressed state can fall out of step. Indices refer to the layout's own
 * stick and button lists.
 */
#include "platform/input/touch_controls.hpp"

#include <algorithm>
#include <limits>

namespace torvund {

int TouchLayout::stick_index(std::string_view name) const {
  for (std::size_t i = 0; i < sticks.size(); ++i) {
    if (sticks[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int TouchLayout::button_index(std::string_view name) const {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

TouchControls::TouchControls(TouchLayout layout) : layout_(std::move(layout)) {}

TouchControls::Finger* TouchControls::find(std::int64_t device, std::int64_t finger) {
  for (auto& f : fingers_) {
    if (f.device == device && f.id == finger) return &f;
  }
  return nullptr;
}

// Each control is offered to consider, which keeps the best so far. Sticks go first and an equal
// distance doesn't replace the best, so a stick wins an exact tie with a button.
bool TouchControls::finger_down(std::int64_t device, std::int64_t finger, Vec2 at) {
  finger_up(device, finger);  // a lost lift must not leave a control held forever
  bool best_on_stick = false;
  int best = -1;
  bool best_inside_art = false;
  float best_distance = std::numeric_limits<float>::max();
  const auto consider = [&](bool on_stick, int index, const ScreenRect& rect, float margin) {
    if (!rect.grown(margin).contains(at)) return;
    const bool inside_art = rect.contains(at);
    const float distance = (rect.center() - at).length();
    if (best >= 0 && (best_inside_art && !inside_art)) return;
    // Distance decides only between two candidates of the same kind, both inside their art or both
    // in the margin. A touch inside the art at distance 0.08 beats a margin touch at 0.05.
    if (best >= 0 && best_inside_art == inside_art && distance >= best_distance) return;
    best_on_stick = on_stick;
    best = index;
    best_inside_art = inside_art;
    best_distance = distance;
  };
  for (std::size_t i = 0; i < layout_.sticks.size(); ++i)
    consider(true, static_cast<int>(i), layout_.sticks[i].rect, layout_.sticks[i].hit_margin);
  for (std::size_t i = 0; i < layout_.buttons.size(); ++i)
    consider(false, static_cast<int>(i), layout_.buttons[i].rect, layout_.buttons[i].hit_margin);
  if (best < 0) return false;
  fingers_.push_back({device, finger, best_on_stick, best, at});
  return true;
}

void TouchControls::finger_move(std::int64_t device, std::int64_t finger, Vec2 at) {
  // A finger that took no control has no record, so its moves are ignored.
  if (Finger* f = find(device, finger)) f->at = at;
}

void TouchControls::finger_up(std::int64_t device, std::int64_t finger) {
  std::erase_if(fingers_, [&](const Finger& f) { return f.device == device && f.id == finger; });
}

void TouchControls::release_all() { fingers_.clear(); }

// Several fingers may hold one button; it stays held until the last of them is gone. An index that
// matches no button gives false.
bool TouchControls::button_held(int index) const {
  return std::any_of(fingers_.begin(), fingers_.end(),
                     [&](const Finger& f) { return !f.on_stick && f.index == index; });
}

// Offset of the holding finger from the stick's centre in half sizes, y up, clamped to the
// unit circle; zero when no finger holds it.
Vec2 TouchControls::raw_stick(int index) const {
  if (index < 0 || index >= static_cast<int>(layout_.sticks.size())) return {};
  // With two fingers on one stick, the one that landed first steers it until it lifts.
  const auto it =
      std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.on_stick && f.index == index; });
  if (it == fingers_.end()) return {};
  const ScreenRect& r = layout_.sticks[static_cast<std::size_t>(index)].rect;
  const Vec2 c = r.center();
  // Screen y runs down, hence the minus. For a stick centred at (0.2, 0.75) and 0.2 wide, a finger
  // at (0.25, 0.75) gives (0.05 / 0.1, 0) = (0.5, 0).
  Vec2 v{(it->at.x - c.x) / (r.w * 0.5f), -(it->at.y - c.y) / (r.h * 0.5f)};
  const float len = v.length();
  if (len > 1.0f) v = v / len;
  return v;
}

Vec2 TouchControls::stick_value(int index) const {
  const Vec2 v = raw_stick(index);
  if (index < 0 || index >= static_cast<int>(layout_.sticks.size())) return {};
  const float dz = layout_.sticks[static_cast<std::size_t>(index)].dead_zone;
  const float len = v.length();
  // The second test keeps the division by len below from dividing by zero when the dead zone is 0.
  // With a dead zone of 0.15, a length of 0.575 becomes 0.425 / 0.85 = 0.5, in the same direction.
  if (len <= dz || len <= 0.0f) return {};
  // Rescaled so the value still starts from zero at the edge of the dead zone.
  return v * (std::min(1.0f, (len - dz) / (1.0f - dz)) / len);
}

std::vector<TouchShape> TouchControls::shapes() const {
  std::vector<TouchShape> out;
  if (!visible_) return out;
  for (std::size_t i = 0; i < layout_.sticks.size(); ++i) {
    const auto& s = layout_.sticks[i];
    const int index = static_cast<int>(i);
    const bool held =
        std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.on_stick && f.index == index; });
    out.push_back({TouchShape::Kind::stick_base, s.name, {}, s.rect, held});
    // The knob follows the finger (before the dead zone, so it moves the moment it is touched).
    constexpr float kKnob = 0.4f;
    const Vec2 v = raw_stick(index);
    const Vec2 c = s.rect.center();
    // Undoes the scaling of raw_stick, including its y flip, so the knob sits under the finger
    // until the clamp holds its centre at the edge of the base.
    const Vec2 knob_center{c.x + v.x * s.rect.w * 0.5f, c.y - v.y * s.rect.h * 0.5f};
    const float w = s.rect.w * kKnob;
    const float h = s.rect.h * kKnob;
    out.push_back(
        {TouchShape::Kind::stick_knob, s.name, {}, {knob_center.x - w * 0.5f, knob_center.y - h * 0.5f, w, h}, held});
  }
  for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
    const auto& b = layout_.buttons[i];
    out.push_back({TouchShape::Kind::button, b.name, b.label, b.rect, button_held(static_cast<int>(i))});
  }
  return out;
}

}  // namespace torvund
