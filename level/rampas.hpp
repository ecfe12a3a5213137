#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Marks a ramp object; it has no fields and does nothing.
class Rampas : public Component {
 public:
  static constexpr std::string_view kTypeName = "Rampas";
};

}  // namespace torvund
