#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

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
//
// Coming back: the way out of the mausoleum loads this stage again, and a player expects to
// step out of the door he went in by, in the stage as he left it. So leaving through the
// entrance notes the stage (`ReturnScene`) and what had gone from it by then (`GoneObjects`:
// the names of the pickups taken and the enemies beaten since it loaded, one entry per
// object). When the stage next loads, its entrance takes those away again, places the hero
// at the door and makes the door his checkpoint. Both are game-wide, so a new game clears
// them with the rest.
class EntradaMausoleo : public SceneExit {
 public:
  static constexpr std::string_view kTypeName = "EntradaMausoleo";
  static constexpr std::string_view kAxis = "XboxLeftStickVertical";
  static constexpr float kPushedAbove = 0.01f;
  static constexpr float kLeaveSeconds = 0.2f;

  std::string Cambio;  // the scene to load
  ObjectRef Control;
  Ref<ControlGeneralJuego> C_Script;

  static std::string ReturnScene;               // the stage to come back to at its entrance
  static std::vector<std::string> GoneObjects;  // gone from that stage when it was left

  static void describe(FieldList<EntradaMausoleo>& f);
  static void register_statics();

  void first_frame() override;
  void trigger_begin(const TriggerContact& contact) override;
  void trigger_stay(const TriggerContact& contact) override;

  Sequence CambioScena();

 private:
  void occupied(const TriggerContact& contact);
  void come_back();
  std::map<std::string, int> present_;  // the scene's objects by name, on the first frame
};

}  // namespace torvund
