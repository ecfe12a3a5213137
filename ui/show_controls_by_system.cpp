#include "ui/show_controls_by_system.hpp"

#include "game_kit/sound.hpp"
#include "game_kit/ui_text.hpp"
#include "platform/runtime/device_kind.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void ShowControlsBySystem::describe(FieldList<ShowControlsBySystem>& f) {
  f.add("IconXBOX", &ShowControlsBySystem::IconXBOX)
      .add("IconPC", &ShowControlsBySystem::IconPC)
      .add("Sound_Pressed", &ShowControlsBySystem::Sound_Pressed)
      .add("FXMenu", &ShowControlsBySystem::FXMenu);
}

void ShowControlsBySystem::every_frame() {
  Engine& e = engine();
  switch (e.service<Device>().kind()) {
    case DeviceKind::console:
      set_shown(IconXBOX, true);
      set_shown(IconPC, false);
      break;
    case DeviceKind::desktop:
      set_shown(IconXBOX, true);
      set_shown(IconPC, true);
      break;
    case DeviceKind::handheld: break;
  }
  const InputState& in = e.input();
  if (in.button_down("XboxB") || in.key_down("Escape")) {
    play_once(FXMenu, Sound_Pressed);
    e.scenes().load(kTitleScene);
  }
}

}  // namespace torvund
