#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// The opacity of a part of a UI: everything drawn by its object and the object's descendants
// is multiplied by `alpha`, and groups inside groups multiply down the tree. At 0 the part is
// not drawn at all.
class CanvasGroup : public Component {
 public:
  static constexpr std::string_view kTypeName = "CanvasGroup";

  float alpha = 1.0f;

  static void describe(FieldList<CanvasGroup>& f) { f.add("alpha", &CanvasGroup::alpha); }
};

}  // namespace torvund
