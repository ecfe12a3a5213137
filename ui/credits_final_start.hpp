#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// The closing credits' only rule: on its first frame it counts the visit in "finales" (the
// times the game was finished, kept across runs) and, 70 s of game time later, loads the
// scene at build index 0. Nothing the player presses ends it sooner. A settings file that
// cannot be written loses the count on disk, never the credits.
class CreditsFinalStart : public Component {
 public:
  static constexpr std::string_view kTypeName = "CreditsFinalStart";
  static constexpr float kRunSeconds = 70.0f;
  static constexpr int kFirstScene = 0;

  void first_frame() override;

  Sequence StartScene();
};

}  // namespace torvund
