/*
 * Each frame asks for the menu bindings, matches the two legends to the device kind and then
 * handles the way back to the title scene. The rebinding check sits between the last two steps, so
 * the legends stay up to date while a key is being taken and only the exit is held back.
 */
#include "ui/show_controls_by_system.hpp"

#include "game_kit/sound.hpp"
#include "game_kit/ui_text.hpp"
#include "platform/runtime/device_kind.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "ui/rebind_controls.hpp"

namespace torvund {

void ShowControlsBySystem::describe(FieldList<ShowControlsBySystem>& f) {
  f.add("IconXBOX", &ShowControlsBySystem::IconXBOX)
      .add("IconPC", &ShowControlsBySystem::IconPC)
      .add("Sound_Pressed", &ShowControlsBySystem::Sound_Pressed)
      .add("FXMenu", &ShowControlsBySystem::FXMenu);
}

void ShowControlsBySystem::every_frame() {
  Engine& e = engine();
  e.input().want_menu_bindings();
  switch (e.service<Device>().kind()) {
    case DeviceKind::console:
      set_shown(IconXBOX, true);
      set_shown(IconPC, false);
      break;
    case DeviceKind::desktop:
      set_shown(IconXBOX, true);
      set_shown(IconPC, true);
      break;
    // Neither legend is touched here, so the visibility the scene gave them stands.
    case DeviceKind::handheld: break;
  }
  // A key the rebinding takes (or Escape keeping a binding) does not leave the screen.
  if (const RebindControls* rebind = object().get<RebindControls>(); rebind && rebind->holds_input()) return;
  const InputState& in = e.input();
  if (in.button_down("XboxB") || in.key_down("Escape")) {
    play_once(FXMenu, Sound_Pressed);
    e.scenes().load(kTitleScene);
  }
}

}  // namespace torvund
