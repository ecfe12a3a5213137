#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Gives its object a lifetime of one second from its first frame (an explosion effect).
class ExplotionTime : public Component {
 public:
  static constexpr std::string_view kTypeName = "ExplotionTime";
  static constexpr float kLifetime = 1.0f;

  void every_frame() override;
};

}  // namespace torvund
