#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// The player's number over a hero, a child sprite: it reads the right way round whichever
// way the hero faces. With OnlyWithTwoHeroes it shows only while the second hero is in the
// scene, so one player alone sees no number.
class HeroMarker : public Component {
 public:
  static constexpr std::string_view kTypeName = "HeroMarker";

  bool OnlyWithTwoHeroes = false;

  static void describe(FieldList<HeroMarker>& f);
  void after_frame() override;
};

}  // namespace torvund
