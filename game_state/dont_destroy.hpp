#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Keeps its object (and the object's whole tree, from its root) through scene loads.
class DontDestroy : public Component {
 public:
  static constexpr std::string_view kTypeName = "DontDestroy";

  void created() override;
};

}  // namespace torvund
