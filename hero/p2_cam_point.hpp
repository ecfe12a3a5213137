#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// On "MiddlePointObject(Clone)", placed when a second player joins: it stays halfway between
// the two heroes, and the camera follows it while the second hero is in the scene. With
// either hero missing it stays where it is.
class P2CamPoint : public Component {
 public:
  static constexpr std::string_view kTypeName = "P2CamPoint";

  void every_frame() override;
};

}  // namespace torvund
