#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace torvund {

// A rectangle in normalised screen coordinates: 0..1 across and down, origin top left (the
// coordinates SDL gives touches in).
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  ScreenRect grown(float margin) const { return {x - margin, y - margin, w + 2 * margin, h + 2 * margin}; }
  bool operator==(const ScreenRect&) const = default;
};

// Where the on-screen controls sit (content/input/bindings.json, "touch"). Each control is
// touched within its rect grown by its hit margin, so a thumb that lands beside the art still
// counts.
struct TouchLayout {
  struct Stick {
    std::string name;
    ScreenRect rect;
    float hit_margin = 0.0f;
    float dead_zone = 0.15f;  // of the stick's half size
  };
  struct Button {
    std::string name;
    std::string label;
    ScreenRect rect;
    float hit_margin = 0.0f;
  };
  std::vector<Stick> sticks;
  std::vector<Button> buttons;
  // Where a finger that lands on no control aims the pointer, while the game asks for one.
  std::optional<ScreenRect> aim;

  int stick_index(std::string_view name) const;   // -1 if none
  int button_index(std::string_view name) const;  // -1 if none
};

// One thing for the renderer to draw, in the order given (base before knob).
struct TouchShape {
  enum class Kind { stick_base, stick_knob, button };
  Kind kind = Kind::button;
  std::string name;
  std::string label;  // buttons only; may be empty
  ScreenRect rect;    // the art, not the hit area; round shapes fit the rect's smaller side
  bool pressed = false;
};

// The on-screen controls at run time: which finger holds which control.
// A finger keeps the control it landed on until it lifts, even when it slides off; a finger
// that lands on no control does nothing. Where grown hit areas overlap, a finger inside a
// control's art takes that control, else the one whose centre is nearest.
class TouchControls {
 public:
  explicit TouchControls(TouchLayout layout = {});

  // Returns whether the finger took a control.
  bool finger_down(std::int64_t device, std::int64_t finger, Vec2 at);
  void finger_move(std::int64_t device, std::int64_t finger, Vec2 at);
  void finger_up(std::int64_t device, std::int64_t finger);
  void release_all();

  bool button_held(int index) const;
  // -1..1 each way, +1 right and up, dead zone applied, length at most 1.
  Vec2 stick_value(int index) const;

  // Shown once a touch is seen; the devices hide them when a pad or the keyboard is used.
  bool visible() const { return visible_; }
  void set_visible(bool visible) { visible_ = visible; }
  // What to draw this frame; empty while hidden.
  std::vector<TouchShape> shapes() const;
  const TouchLayout& layout() const { return layout_; }

 private:
  struct Finger {
    std::int64_t device = 0;
    std::int64_t id = 0;
    bool on_stick = false;
    int index = 0;
    Vec2 at;
  };
  Finger* find(std::int64_t device, std::int64_t finger);
  Vec2 raw_stick(int index) const;

  TouchLayout layout_;
  std::vector<Finger> fingers_;
  bool visible_ = false;
};

}  // namespace torvund
