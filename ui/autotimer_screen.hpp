#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// A screen that moves on by itself: two seconds after its first frame it loads
// "tobecontinued".
class Autotimer_screen : public Component {  // NOLINT(readability-identifier-naming): content's name
 public:
  static constexpr std::string_view kTypeName = "Autotimer_screen";
  static constexpr std::string_view kNextScene = "tobecontinued";

  void first_frame() override;

  Sequence Saltada();
};

}  // namespace torvund
