#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/field_traits.hpp"

namespace torvund {

// Shows the graveyard countdown of "Contador" on its own Text as minutes and whole seconds
// left ("0:56"), rounded up, so "0:00" appears only once the night is over.
class GraveyardClock : public Component {
 public:
  static constexpr std::string_view kTypeName = "GraveyardClock";

  static void describe(FieldList<GraveyardClock>& f);

  void every_frame() override;

  // "m:ss" of `seconds` left, rounded up; nothing below 0.
  static std::string clock_text(float seconds);
};

}  // namespace torvund
