#pragma once

#include <string>
#include <string_view>

#include "platform/ui/named_enum.hpp"
#include "platform/ui/ui_element.hpp"

namespace torvund {

inline constexpr EnumNames<TextAlign, 3> kTextAlignNames{
    {{"left", TextAlign::left}, {"center", TextAlign::center}, {"right", TextAlign::right}}};

template <>
struct FieldTraits<TextAlign> : ValueFieldTraits<TextAlign> {
  static constexpr const char* name = "alignment";
  static TextAlign parse(const Json& j, PrepareContext&) { return parse_named_enum(j, kTextAlignNames, "alignment"); }
  static Json dump(TextAlign v) { return dump_named_enum(v, kTextAlignNames); }
};

inline constexpr EnumNames<TextVAlign, 2> kTextVAlignNames{{{"middle", TextVAlign::middle}, {"top", TextVAlign::top}}};

template <>
struct FieldTraits<TextVAlign> : ValueFieldTraits<TextVAlign> {
  static constexpr const char* name = "vertical alignment";
  static TextVAlign parse(const Json& j, PrepareContext&) {
    return parse_named_enum(j, kTextVAlignNames, "vertical alignment");
  }
  static Json dump(TextVAlign v) { return dump_named_enum(v, kTextVAlignNames); }
};

// A string drawn in the element's box: aligned left, centred or right, centred vertically or
// from the top, lines broken at "\n" and where they would leave the box. `size` is the font's pixel height
// on the logical screen (content: "fontSize"; "size" is the box, as for every element).
// `capitals` draws the string in capital letters and leaves `text` as written, so a title
// reads alike in every language whatever case its text has.
class Text : public UiElement {
 public:
  static constexpr std::string_view kTypeName = "Text";
  static constexpr int kMinFontSize = 4;
  static constexpr int kMaxFontSize = 200;

  std::string text;
  Color color{};
  int font_size = 16;
  TextAlign alignment = TextAlign::left;
  TextVAlign vertical_alignment = TextVAlign::middle;
  bool capitals = false;

  static void describe(FieldList<Text>& f);
  void set_text(std::string s) { text = std::move(s); }
  void draw_ui(UiPainter& p, const Rect& box) const override;
};

// `s` with the small letters of ASCII and Latin-1 (accented letters, ñ, ü) made capitals;
// every other character as it is.
std::string capitals_of(std::string_view s);

}  // namespace torvund
