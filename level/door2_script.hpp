#pragma once

#include <string_view>

#include "level/scene_exit.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// The door to the next stage. Every frame `MundoActual` is the active scene's build index and
// `Cambio` the one after it. The first solid contact with a "Player"-tagged object freezes the
// hero, covers the screen and starts `CambioScena`, which loads build index `Cambio` 5 s
// later; later touches do nothing (see SceneExit).
class Door2Script : public SceneExit {
 public:
  static constexpr std::string_view kTypeName = "Door2Script";
  static constexpr float kLeaveSeconds = 5.0f;

  int MundoActual = 0;
  int Cambio = 0;

  static void describe(FieldList<Door2Script>& f);

  void every_frame() override;
  void contact_begin(const Contact& contact) override;

  Sequence CambioScena();
};

}  // namespace torvund
