#include "platform/ui/text.hpp"

#include <algorithm>

#include "platform/scene/scene_object.hpp"

namespace torvund {

void Text::describe(FieldList<Text>& f) {
  describe_box(f);
  f.add("text", &Text::text)
      .add("color", &Text::color)
      .add("fontSize", &Text::font_size)
      .add("alignment", &Text::alignment)
      .add("verticalAlignment", &Text::vertical_alignment);
}

void Text::draw_ui(UiPainter& p, const Rect& box) const {
  p.text(text, std::clamp(font_size, kMinFontSize, kMaxFontSize), alignment, box, color, object().id(),
         vertical_alignment);
}

}  // namespace torvund
