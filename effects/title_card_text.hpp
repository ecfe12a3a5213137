#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// The stage name of a title card in the player's language: on its first frame it reads
// "Language" and writes `English` (0) or `Spanish` (1) into its own object's text widget.
// Another value leaves the text as content gave it.
class TitleCardText : public Component {
 public:
  static constexpr std::string_view kTypeName = "TitleCardText";

  int lang_number = 0;
  std::string English;
  std::string Spanish;

  static void describe(FieldList<TitleCardText>& f);

  void first_frame() override;
};

}  // namespace torvund
