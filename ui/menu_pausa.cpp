#include "ui/menu_pausa.hpp"

#include <algorithm>

#include "game_kit/sound.hpp"
#include "game_kit/texts.hpp"
#include "game_kit/ui_text.hpp"
#include "game_kit/well_known.hpp"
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
    play_once(FXMenu, Sound_Selection);
  }
  selectedIndex = std::clamp(selectedIndex, 0, 1);

  // Placed before this frame's entry sets it: the cursor follows a frame late.
  if (SceneObject* cursor = selector.get()) cursor->set_local_position({kCursorX, itemSelected, 0.0f});

  const bool confirm = screens::confirm_pressed(in);
  if (selectedIndex == 0) {
    itemSelected = kResumeY;
    if (confirm) resume();
  }
  if (selectedIndex == 1) {
    itemSelected = kQuitY;
    if (confirm) {
      e.time().set_time_scale(1.0f);
      play_once(FXMenu, Sound_Pressed);
      e.scenes().load(LevelExit);
    }
  }
  // The menus' back key resumes from either entry, as a player expects of a pause.
  if (in.button_down("XboxB") && e.time().time_scale() == 0.0f) resume();
  show_texts();
  // Until time runs again: once resumed, a jump pressed while the menu fades must not be read
  // as a new pause.
  if (e.time().time_scale() == 0.0f) e.input().want_menu_bindings();
}

void MenuPausa::resume() {
  Engine& e = engine();
  play_once(FXMenu, Sound_Pressed);
  SceneObject* menu = find(e, known::kPauseMenu);
  e.time().set_time_scale(1.0f);
  if (menu != nullptr) e.remove(menu, kRemoveAfter);
}

void MenuPausa::show_texts() {
  const std::optional<Language> language = language_of(lang_number);
  if (!language) return;
  Engine& e = engine();
  show_text(Titulo, game_text(e, "pause.title", *language));
  show_text(Opciones1, game_text(e, "pause.resume", *language));
  show_text(Opciones2, game_text(e, "pause.quit", *language));
}

}  // namespace torvund
