#include "bosses/next_button_boss.hpp"

#include "game_kit/sound.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void NextButtonBoss::describe(FieldList<NextButtonBoss>& f) {
  f.add("name_menu", &NextButtonBoss::name_menu)
      .add("Sound_Pressed", &NextButtonBoss::Sound_Pressed)
      .add("FXMenu", &NextButtonBoss::FXMenu);
}

void NextButtonBoss::every_frame() {
  Engine& e = engine();
  const InputState& in = e.input();
  if (in.key_down("Space") || in.button_down("XboxA")) {
    play_once(FXMenu, Sound_Pressed);
    SceneObject* panel = e.find(name_menu);
    e.time().set_time_scale(1.0f);
    if (panel != nullptr) e.remove(panel, kRemoveAfter);
  }
  // The panel answers the menus' keys while it holds time still; once the fight is on, a
  // jump must not be read as a confirm.
  if (e.time().time_scale() == 0.0f) e.input().want_menu_bindings();
}

}  // namespace torvund
