#pragma once

#include <string_view>

#include "level/hero_carrier.hpp"

namespace torvund {

// A platform that stands still and only carries the hero (see HeroCarrier; the hero is looked
// up on the first frame).
class soloPlataforma : public HeroCarrier {
 public:
  static constexpr std::string_view kTypeName = "soloPlataforma";

  static void describe(FieldList<soloPlataforma>& f);

  void first_frame() override;
};

}  // namespace torvund
