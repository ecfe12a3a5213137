#pragma once

#include <string>
#include <string_view>

#include "level/scene_exit.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// A door to the scene named `Cambio`. Every solid contact with a "Player"-tagged object
// freezes the hero, also after the exit has been taken; the first one also covers the screen
// and starts `CambioScena`, which loads the scene 5 s later (see SceneExit).
class AlternativeDoors : public SceneExit {
 public:
  static constexpr std::string_view kTypeName = "AlternativeDoors";
  static constexpr float kLeaveSeconds = 5.0f;

  std::string Cambio;  // the scene to load

  static void describe(FieldList<AlternativeDoors>& f);

  void contact_begin(const Contact& contact) override;

  Sequence CambioScena();
};

}  // namespace torvund
