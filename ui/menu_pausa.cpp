#include "ui/menu_pausa.hpp"

#include <algorithm>

#include "game_state/game_settings.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {
namespace {
constexpr float kCursorX = -110.0f;
constexpr float kResumeY = 10.0f;
constexpr float kQuitY = -21.0f;
constexpr float kRemoveAfter = 0.2f;
}  // namespace

void MenuPausa::describe(FieldList<MenuPausa>& f) {
  f.add("selectedIndex", &MenuPausa::selectedIndex)
      .add("itemSelected", &MenuPausa::itemSelected)
      .add("selector", &MenuPausa::selector)
      .add("Titulo", &MenuPausa::Titulo)
      .add("Opciones1", &MenuPausa::Opciones1)
      .add("Opciones2", &MenuPausa::Opciones2)
      .add("lang_number", &MenuPausa::lang_number)
      .add("Sound_Pressed", &MenuPausa::Sound_Pressed)
      .add("Sound_Selection", &MenuPausa::Sound_Selection)
      .add("FXMenu", &MenuPausa::FXMenu);
}

void MenuPausa::first_frame() { lang_number = read_setting(engine(), kLanguageSetting); }

void MenuPausa::after_frame() {
  Engine& e = engine();
  const InputState& in = e.input();
  clock_.tick();
  const int move = screens::selection_move(in, clock_, shotInterval);
  if (move != 0) {
    selectedIndex += move;
    screens::play_once(FXMenu, Sound_Selection);
  }
  selectedIndex = std::clamp(selectedIndex, 0, 1);

  // Placed before this frame's entry sets it: the cursor follows a frame late.
  if (SceneObject* cursor = selector.get()) cursor->set_local_position({kCursorX, itemSelected, 0.0f});

  const bool confirm = screens::confirm_pressed(in);
  if (selectedIndex == 0) {
    itemSelected = kResumeY;
    if (confirm) {
      screens::play_once(FXMenu, Sound_Pressed);
      SceneObject* menu = e.find("MenuPause(Clone)");
      e.time().set_time_scale(1.0f);
      if (menu != nullptr) e.remove(menu, kRemoveAfter);
    }
  }
  if (selectedIndex == 1) {
    itemSelected = kQuitY;
    if (confirm) {
      e.time().set_time_scale(1.0f);
      screens::play_once(FXMenu, Sound_Pressed);
      e.scenes().load(LevelExit);
    }
  }
  show_texts();
}

void MenuPausa::show_texts() {
  if (lang_number == kEnglish) {
    screens::show_text(Titulo, "Pause");
    screens::show_text(Opciones1, "Resume");
    screens::show_text(Opciones2, "Quit");
  } else if (lang_number == kSpanish) {
    screens::show_text(Titulo, "Pausa");
    screens::show_text(Opciones1, "Continuar");
    screens::show_text(Opciones2, "Salir");
  }
}

}  // namespace torvund
