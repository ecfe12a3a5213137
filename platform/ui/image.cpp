/*
 * Draws a UI box as a tinted sprite, or as a plain colour fill when the sprite is empty, tagged
 * with its object's id.
 */
#include "platform/ui/image.hpp"

#include "platform/scene/scene_object.hpp"

namespace torvund {

void Image::describe(FieldList<Image>& f) {
  describe_box(f);
  f.add("sprite", &Image::sprite).add("frame", &Image::frame).add("color", &Image::color);
}

void Image::draw_ui(UiPainter& p, const Rect& box) const {
  if (sprite.empty())
    p.fill(box, color, object().id());
  else
    p.image(sprite, frame, box, color, object().id());
}

}  // namespace torvund
