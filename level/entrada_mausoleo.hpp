#pragma once

#include <string>
#include <string_view>

#include "game_state/control_general_juego.hpp"
#include "level/scene_exit.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

// The mausoleum entrance, a trigger volume. In a physics step in which a "Player"-tagged
// object is inside, the engine's own axis "XboxLeftStickVertical" (InputState::device_axis,
// not the named-input layer; up is positive) reads above 0.01 and the secret floor is closed
// (`publicsecretFloor` of the ControlGeneralJuego on "Control"), the hero is frozen; the first
// such step also covers the screen and starts `CambioScena`, which loads the scene named
// `Cambio` 0.2 s later (see SceneExit). Without "Control" it does nothing.
class EntradaMausoleo : public SceneExit {
 public:
  static constexpr std::string_view kTypeName = "EntradaMausoleo";
  static constexpr std::string_view kAxis = "XboxLeftStickVertical";
  static constexpr float kPushedAbove = 0.01f;
  static constexpr float kLeaveSeconds = 0.2f;

  std::string Cambio;  // the scene to load
  ObjectRef Control;
  Ref<ControlGeneralJuego> C_Script;

  static void describe(FieldList<EntradaMausoleo>& f);

  void first_frame() override;
  void trigger_begin(const TriggerContact& contact) override;
  void trigger_stay(const TriggerContact& contact) override;

  Sequence CambioScena();

 private:
  void occupied(const TriggerContact& contact);
};

}  // namespace torvund
