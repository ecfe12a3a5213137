#pragma once

#include <string_view>

#include "platform/scene/component.hpp"

namespace torvund {

// A marker content may attach; it has no fields and does nothing.
class PerfilCargado : public Component {
 public:
  static constexpr std::string_view kTypeName = "PerfilCargado";
};

}  // namespace torvund
