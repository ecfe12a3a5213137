#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/draw_list.hpp"
#include "platform/render/sprite_name.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

class SpriteLibrary;

// Draws UI into a canvas's pass. Boxes are canvas pixels, y up from the bottom left of the
// logical screen; colours are multiplied by the group opacity in force.
class UiPainter {
 public:
  UiPainter(DrawList& list, DrawPass& pass, SpriteLibrary& sprites);

  Rect screen() const;
  float opacity() const { return opacity_; }
  void set_opacity(float opacity) { opacity_ = opacity; }

  void fill(const Rect& box, Color color, std::uint64_t object);
  // A missing sprite or frame draws nothing.
  void image(const SpriteName& sprite, std::string_view frame, const Rect& box, Color color, std::uint64_t object);
  void text(const std::string& text, int font_size, TextAlign align, const Rect& box, Color color, std::uint64_t object,
            TextVAlign valign = TextVAlign::middle);

 private:
  std::array<Vec2, 4> corners(const Rect& box) const;
  Color faded(Color c) const { return {c.r, c.g, c.b, c.a * opacity_}; }

  DrawList& list_;
  DrawPass& pass_;
  SpriteLibrary& sprites_;
  float opacity_ = 1.0f;
};

// A box on a canvas. Its object's local position (x, y, in pixels) counts from the anchor
// point, a fraction of the parent's box (0, 0 its bottom left, 1, 1 its top right); the pivot
// is the fraction of its own box that sits there. `stretch` fills the parent's box instead
// (moved by the local position), as a full-screen overlay does. The object's scale multiplies
// the size. Children are placed in the box of their parent's first element; a child of an
// object without one uses that object's parent box moved by its local position.
class UiElement : public Component {
 public:
  static constexpr std::string_view kTypeName = "UiElement";

  Vec2 size{100.0f, 100.0f};
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  bool stretch = false;

  template <class C>
  static void describe_box(FieldList<C>& f) {
    f.add("size", &UiElement::size)
        .add("anchor", &UiElement::anchor)
        .add("pivot", &UiElement::pivot)
        .add("stretch", &UiElement::stretch);
  }
  static void describe(FieldList<UiElement>& f) { describe_box(f); }

  Rect place(const Rect& parent) const;
  // Draws the element in its box (only while live and under an active canvas).
  virtual void draw_ui(UiPainter&, const Rect& /*box*/) const {}
};

}  // namespace torvund
