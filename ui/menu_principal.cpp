/*
 * Runs the title screen as a fixed sequence per frame: write the scores, take a move, place the
 * cursor, then act on a confirmation. Scores, language and the two blink effects are fetched once
 * in first_frame, and the later steps work from those members. A confirmation starts a Sequence
 * that waits and then loads a scene counted from MundoActual, while the frame loop goes on. Stick
 * and arrow keys share one cool-down, shootTime, so neither can outrun the other.
 */
#include "ui/menu_principal.hpp"

#include <algorithm>

#include "game_kit/sound.hpp"
#include "game_kit/texts.hpp"
#include "game_kit/ui_text.hpp"
#include "game_kit/well_known.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/game_settings.hpp"
#include "game_state/life_system.hpp"
#include "pickups/cristal_system.hpp"
#include "platform/runtime/device_kind.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "ui/stopped_time_menu.hpp"

namespace torvund {
namespace {

// The test is strict and works on both sides of zero: a stick resting at 0.05 or -0.05 moves
// nothing.
constexpr float kAxisThreshold = 0.1f;
constexpr float kChosenWait = 2.0f;  // the chosen entry blinks this long before the load
constexpr int kOptionsOffset = 35;   // the options scene, counted from the title scene
constexpr int kNewGameLives = 3;

}  // namespace

void MenuPrincipal::describe(FieldList<MenuPrincipal>& f) {
  f.add("HiScoreSaved", &MenuPrincipal::HiScoreSaved)
      .add("LastScore", &MenuPrincipal::LastScore)
      .add("lang_number", &MenuPrincipal::lang_number)
      .add("selectedIndex", &MenuPrincipal::selectedIndex)
      .add("itemSelected", &MenuPrincipal::itemSelected)
      .add("Opciones1", &MenuPrincipal::Opciones1)
      .add("Opciones2", &MenuPrincipal::Opciones2)
      .add("MundoActual", &MenuPrincipal::MundoActual)
      .add("Cambio", &MenuPrincipal::Cambio)
      .add("Sound_Pressed", &MenuPrincipal::Sound_Pressed)
      .add("Sound_Selection", &MenuPrincipal::Sound_Selection)
      .add("FXMenu", &MenuPrincipal::FXMenu);
}

// Of the cursor's scene position just x lasts: every_frame replaces y with itemSelected and sets z
// to 0.
void MenuPrincipal::first_frame() {
  Engine& e = engine();
  selectedIndex = 0;
  const Vec3 at = object().local_position();
  selector = {at.x, at.y};
  fxOP = component_of<FlickingTextEffect>(Opciones1);
  fxOP2 = component_of<FlickingTextEffect>(Opciones2);
  // The scores are read only here: the title shows what the last game left.
  highscore = read_setting(e, kHighScoreSetting);
  last_score = read_setting(e, kLastScoreSetting);
  lang_number = read_setting(e, kLanguageSetting);
}

void MenuPrincipal::every_frame() {
  Engine& e = engine();
  e.input().want_menu_bindings();
  // A best score of 1500 gets "000" and reads "HI-0001500".
  ceros = leading_zeros(highscore);
  ceros2 = leading_zeros(last_score);
  show_text(HiScoreSaved.get(), "HI-" + ceros + std::to_string(highscore));
  show_text(LastScore.get(), "SCORE-" + ceros2 + std::to_string(last_score));

  move_selection();

  selector.y = itemSelected;
  object().set_local_position({selector.x, selector.y, 0.0f});

  confirm();
  // The sequences started in confirm() read this after their wait, so setting it later in the same
  // frame is early enough.
  MundoActual = e.scenes().active_index();
  show_entry_texts();

  if (e.service<Device>().kind() == DeviceKind::desktop && e.input().key_down("Escape")) {
    play_once(FXMenu, Sound_Pressed);
    // A score written this run must reach the file before the program ends.
    flush_settings(e);
    e.quit();
  }
}

void MenuPrincipal::move_selection() {
  Engine& e = engine();
  const InputState& in = e.input();
  const float stick = in.axis("XboxLeftStickVertical");
  // Each test sees the cool-down the one before it may have set, so one move per frame.
  auto try_move = [&](bool wanted, int step) {
    // The cool-down starts on an accepted move, not on a refused one, so holding the stick repeats
    // the move at each interval.
    const float now = e.time().time();
    if (!wanted || !shootTime.ready(now)) return;
    selectedIndex += step;
    play_once(FXMenu, Sound_Selection);
    shootTime.start(now, shotInterval);
  };
  try_move(stick > kAxisThreshold, -1);
  try_move(stick < -kAxisThreshold, +1);
  try_move(in.key_down("DownArrow"), +1);
  try_move(in.key_down("UpArrow"), -1);
  // The ends do not wrap: up from 0 gives -1, which returns to 0 here. The sound has played and
  // the cool-down has begun by then.
  selectedIndex = std::clamp(selectedIndex, 0, 1);
}

// The height is written whether or not anything was pressed, because the cursor takes its place
// from it; the press gates just the rest.
void MenuPrincipal::confirm() {
  const bool pressed = screens::confirm_pressed(engine().input());
  if (selectedIndex == 0) {
    itemSelected = kStartHeight;
    if (!pressed) return;
    blink(fxOP);
    // These three are static, so they outlive the scene change. They are reset at the press,
    // before the wait and the load.
    LifeSystem::lifeNumbers = kNewGameLives;
    CristalSystem::Cristales = 0;
    ControlGeneralJuego::MyScore = 0;
    play_once(FXMenu, Sound_Pressed);
    start(IniciarJuego());
  } else if (selectedIndex == 1) {
    itemSelected = kOptionsHeight;
    if (!pressed) return;
    blink(fxOP2);
    play_once(FXMenu, Sound_Pressed);
    start(IrOpciones());
  }
}

void MenuPrincipal::show_entry_texts() {
  const std::optional<Language> language = language_of(lang_number);
  if (!language) return;  // an unknown language keeps the texts the scene has
  show_text(Opciones1, game_text(engine(), "title.start", *language));
  show_text(Opciones2, game_text(engine(), "title.options", *language));
}

// The blink runs on the entry, so it belongs to the entry's object.
void MenuPrincipal::blink(const Ref<FlickingTextEffect>& fx) {
  if (FlickingTextEffect* f = fx.get()) f->start(f->Blink(5, 0.1f, 0.2f));
}

Sequence MenuPrincipal::IniciarJuego() {
  co_await wait(kChosenWait);
  // Computed after the wait: from a title at build index 0 this loads index 1, and IrOpciones
  // loads 35.
  Cambio = MundoActual + 1;
  engine().scenes().load(Cambio);
}

Sequence MenuPrincipal::IrOpciones() {
  co_await wait(kChosenWait);
  Cambio = MundoActual + kOptionsOffset;
  engine().scenes().load(Cambio);
}

// Picks the padding by digit count: 0 gets six zeros, 10000 gets two, and both come out seven
// characters wide.
std::string MenuPrincipal::leading_zeros(int value) {
  if (value <= 9) return "000000";
  if (value <= 99) return "00000";
  if (value <= 999) return "0000";
  if (value <= 9999) return "000";
  if (value <= 99999) return "00";
  if (value <= 999999) return "0";
  return "";
}

}  // namespace torvund
