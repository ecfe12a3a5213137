#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// A marker an object may carry to say it is an enemy; it does nothing.
class Enemy : public Component {
 public:
  static constexpr std::string_view kTypeName = "Enemy";
};

}  // namespace torvund
