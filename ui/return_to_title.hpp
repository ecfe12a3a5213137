#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// An end screen's way home: after `seconds`, or at once on a press of "XboxA", "XboxB" or
// "XboxMenu", the overlay fades out and `scene` (the title unless content names another, as
// "tobecontinued" names the credits while the game's end is not built) loads `fadeSeconds`
// later. Without it a player who reached "tobecontinued" could only close the game.
class ReturnToTitle : public Component {
 public:
  static constexpr std::string_view kTypeName = "ReturnToTitle";

  float seconds = 10.0f;
  float fadeSeconds = 2.5f;
  std::string scene = "open_title_01";

  static void describe(FieldList<ReturnToTitle>& f);
  void first_frame() override;
  void every_frame() override;

 private:
  Sequence leave();
  bool leaving_ = false;
  float started_ = 0.0f;
};

}  // namespace torvund
