#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Marks a destructible obstacle for content; it has no fields and does nothing.
class ObstaculoDestruible : public Component {
 public:
  static constexpr std::string_view kTypeName = "ObstaculoDestruible";
};

}  // namespace torvund
