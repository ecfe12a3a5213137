#pragma once

#include <string_view>

#include "platform/ui/named_enum.hpp"
#include "platform/ui/ui_element.hpp"

namespace torvund {

enum class BarDirection { left_to_right = 0, right_to_left = 1, bottom_to_top = 2, top_to_bottom = 3 };

inline constexpr EnumNames<BarDirection, 4> kBarDirectionNames{{{"leftToRight", BarDirection::left_to_right},
                                                                {"rightToLeft", BarDirection::right_to_left},
                                                                {"bottomToTop", BarDirection::bottom_to_top},
                                                                {"topToBottom", BarDirection::top_to_bottom}}};

template <>
struct FieldTraits<BarDirection> : ValueFieldTraits<BarDirection> {
  static constexpr const char* name = "bar direction";
  static BarDirection parse(const Json& j, PrepareContext&) {
    return parse_named_enum(j, kBarDirectionNames, "bar direction");
  }
  static Json dump(BarDirection v) { return dump_named_enum(v, kBarDirectionNames); }
};

// A meter (health, magic, a boss's life): the box in `backColor`, then the `fill` fraction of
// it in `color`, growing in `direction`. Fill is taken as 0..1 whatever is stored.
class Bar : public UiElement {
 public:
  static constexpr std::string_view kTypeName = "Bar";

  float fill = 1.0f;
  Color color{0.85f, 0.15f, 0.15f, 1.0f};
  Color back_color{0.0f, 0.0f, 0.0f, 0.5f};
  BarDirection direction = BarDirection::left_to_right;

  static void describe(FieldList<Bar>& f);
  // Stores the fill clamped to 0..1 (NaN counts as empty).
  void set_fill(float value);
  float shown_fill() const;
  void draw_ui(UiPainter& p, const Rect& box) const override;
};

}  // namespace torvund
