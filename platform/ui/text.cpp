/*
 * Registers the text element's fields and hands its string to the painter. Capitals are made on a
 * copy at draw time, so the stored text keeps its case.
 */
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
      .add("verticalAlignment", &Text::vertical_alignment)
      .add("capitals", &Text::capitals);
}

std::string capitals_of(std::string_view s) {
  std::string out(s);
  // Plain char may be signed, and then 0xC3 would never compare equal.
  const auto byte = [&](std::size_t b) { return static_cast<unsigned char>(out[b]); };
  for (std::size_t b = 0; b < out.size(); ++b) {
    if (byte(b) >= 'a' && byte(b) <= 'z') {
      out[b] = static_cast<char>(byte(b) - 'a' + 'A');
    } else if (byte(b) == 0xC3 && b + 1 < out.size()) {
      // U+00E0..U+00FE but the division sign U+00F7: the capital is 0x20 below.
      ++b;
      // Only the second byte changes, so the length stays the same: ñ is C3 B1 and becomes C3 91,
      // Ñ. The byte 0xBF (ÿ) is left out because its capital lies outside this block.
      if (byte(b) >= 0xA0 && byte(b) <= 0xBE && byte(b) != 0xB7) out[b] = static_cast<char>(byte(b) - 0x20);
    }
  }
  return out;
}

void Text::draw_ui(UiPainter& p, const Rect& box) const {
  p.text(capitals ? capitals_of(text) : text, std::clamp(font_size, kMinFontSize, kMaxFontSize), alignment, box, color,
         object().id(), vertical_alignment);
}

}  // namespace torvund
