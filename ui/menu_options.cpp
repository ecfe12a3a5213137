/*
 * Drives a five-entry settings screen: gender, language, volume, score reset and return. Each
 * frame sounds a refusal for early presses, moves the selection, acts on the entry under the
 * cursor, then refreshes the labels and looks for the leave keys. One cool-down, shootTime, is
 * shared by the whole screen: a move or a change of value starts it and so blocks what follows in
 * that frame. Choices are written to the settings as they are made, so leaving has nothing left to
 * save.
 */
#include "ui/menu_options.hpp"

#include <algorithm>
#include <array>

#include "game_kit/sound.hpp"
#include "game_kit/texts.hpp"
#include "game_kit/ui_text.hpp"
#include "game_state/game_settings.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {
namespace {

constexpr float kAxisThreshold = 0.01f;
constexpr float kVolumeStep = 20.0f;
constexpr float kLeaveWait = 2.0f;
constexpr int kLeaveOffset = -31;  // from the options scene back to the controls screen

enum Entry { kGender = 0, kLanguage = 1, kVolume = 2, kResetScore = 3, kReturn = 4 };

// Each label and the key of its text.
struct Label {
  // A pointer to member, so one constant table serves whichever MenuOptions instance show_language
  // runs on.
  ObjectRef MenuOptions::*widget;
  std::string_view key;
};
constexpr std::array<Label, 7> kLabels{{
    {&MenuOptions::Opciones2, "options.language_name"},
    {&MenuOptions::Titulo, "options.title"},
    {&MenuOptions::TitleOpciones1, "options.gender"},
    {&MenuOptions::TitleOpciones2, "options.language"},
    {&MenuOptions::TitleOpciones3, "options.volume"},
    {&MenuOptions::TitleOpciones3b, "options.reset"},
    {&MenuOptions::TitleOpciones4, "options.return"},
}};

}  // namespace

void MenuOptions::describe(FieldList<MenuOptions>& f) {
  f.add("selectedIndex", &MenuOptions::selectedIndex)
      .add("itemSelected", &MenuOptions::itemSelected)
      .add("selector", &MenuOptions::selector)
      .add("Opciones1", &MenuOptions::Opciones1)
      .add("Opciones2", &MenuOptions::Opciones2)
      .add("Opciones3", &MenuOptions::Opciones3)
      .add("Titulo", &MenuOptions::Titulo)
      .add("TitleOpciones1", &MenuOptions::TitleOpciones1)
      .add("TitleOpciones2", &MenuOptions::TitleOpciones2)
      .add("TitleOpciones3", &MenuOptions::TitleOpciones3)
      .add("TitleOpciones3b", &MenuOptions::TitleOpciones3b)
      .add("TitleOpciones4", &MenuOptions::TitleOpciones4)
      .add("Gender", &MenuOptions::Gender)
      .add("Gender_number", &MenuOptions::Gender_number)
      .add("lang_number", &MenuOptions::lang_number)
      .add("mvola", &MenuOptions::mvola)
      .add("MundoActual", &MenuOptions::MundoActual)
      .add("Cambio", &MenuOptions::Cambio)
      .add("Sound_Pressed", &MenuOptions::Sound_Pressed)
      .add("Sound_Selection", &MenuOptions::Sound_Selection)
      .add("Sound_Denied", &MenuOptions::Sound_Denied)
      .add("FXMenu", &MenuOptions::FXMenu);
}

void MenuOptions::created() { audio_m = &engine().service<AudioSystem>().mixer(); }

void MenuOptions::first_frame() {
  Engine& e = engine();
  // The stored level is sent to the mixer at once, so the sound matches the setting before the
  // player touches anything.
  mvola = read_setting(e, kVolumeSetting);
  apply_volume();
  selectedIndex = 0;
  lang_number = read_setting(e, kLanguageSetting);
  Gender_number = read_setting(e, kGenderSetting);
  if (Gender_number == 0)
    show_text(Opciones1, "M");
  else if (Gender_number == 1)
    show_text(Opciones1, "F");
  if (const char* v = volume_text(mvola)) show_text(Opciones3, v);
}

void MenuOptions::every_frame() {
  Engine& e = engine();
  e.input().want_menu_bindings();
  {
    const InputState& in = e.input();
    // Tested before anything below can start the cool-down. Done later, a press that was just
    // accepted would find the cool-down running and sound as denied too.
    const bool pressed =
        in.key_down("Space") || in.button_down("XboxA") || in.key_down("Escape") || in.button_down("XboxB");
    if (pressed && !time_allows()) play_once(FXMenu, Sound_Denied);
  }
  // Read again each frame, so the toggle in act_on_entry starts from the stored value.
  Gender_number = read_setting(e, kGenderSetting);

  move_selection();
  // The five entries wrap: up from 0 gives -1 and lands on 4, down from 4 gives 5 and lands on 0.
  // This must come before act_on_entry, which uses the index to pick a height.
  if (selectedIndex < 0) selectedIndex = 4;
  if (selectedIndex > 4) selectedIndex = 0;

  // The height chosen last frame: the cursor trails a new selection by a frame.
  if (SceneObject* cursor = selector.get()) cursor->set_local_position({kCursorX, itemSelected, 0.0f});
  if (const char* v = volume_text(mvola)) show_text(Opciones3, v);

  act_on_entry();

  MundoActual = e.scenes().active_index();
  Cambio = MundoActual + kLeaveOffset;

  show_language();
  // Wrapped after the labels are drawn: a step on from 1 makes 2, which becomes 0 here, and the
  // labels show language 0 on the next frame.
  if (lang_number > 1) lang_number = 0;
  if (lang_number < 0) lang_number = 1;

  const InputState& in = e.input();
  if ((in.key_down("Escape") || in.button_down("XboxB")) && time_allows()) {
    play_once(FXMenu, Sound_Pressed);
    start(Salir());
  }
}

bool MenuOptions::time_allows() const { return shootTime.ready(engine().time().time()); }

// More than a sound: it also starts the cool-down that time_allows tests, so a caller that plays
// it blocks further input for shotInterval.
void MenuOptions::selection_sound() {
  play_once(FXMenu, Sound_Selection);
  shootTime.start(engine().time().time(), shotInterval);
}

void MenuOptions::move_selection() {
  const InputState& in = engine().input();
  const float stick = in.axis("XboxLeftStickVertical");
  // Each try checks the cool-down afresh, and a successful one starts it, so stick and arrow key
  // together in one frame move the cursor by one entry, not two.
  auto try_move = [&](bool wanted, int step) {
    if (!wanted || !time_allows()) return;
    selectedIndex += step;
    selection_sound();
  };
  try_move(stick > kAxisThreshold, -1);
  try_move(stick < -kAxisThreshold, +1);
  try_move(in.key_down("DownArrow"), +1);
  try_move(in.key_down("UpArrow"), -1);
}

void MenuOptions::act_on_entry() {
  Engine& e = engine();
  const InputState& in = e.input();
  if (selectedIndex >= 0 && selectedIndex <= 4) itemSelected = kHeights[selectedIndex];
  // Held, not pressed: holding "XboxA" repeats an entry at the cool-down's pace.
  const bool confirm = (in.key_down("Space") || in.button("XboxA")) && time_allows();
  switch (selectedIndex) {
    case kGender:
      if (!confirm) break;
      if (Gender_number == 1) {
        Gender = "M";
        write_setting(e, kGenderSetting, 0);
      } else if (Gender_number == 0) {
        Gender = "F";
        write_setting(e, kGenderSetting, 1);
      } else {
        // Any other stored gender is left as it is and makes no sound, but the confirm still costs
        // a cool-down.
        shootTime.start(e.time().time(), shotInterval);
        break;
      }
      show_text(Opciones1, Gender);
      selection_sound();
      break;
    case kLanguage:
      if (!confirm) break;
      // Only the number changes here; show_language, later in the same frame, saves it and redraws
      // the labels.
      lang_number += 1;
      selection_sound();
      break;
    case kVolume: {
      const float stick = in.axis("XboxLeftStickHorizontal");
      // The first change moves the cool-down, so the second cannot undo it in the same frame.
      if ((stick > kAxisThreshold || in.key_down("RightArrow")) && time_allows()) change_volume(+kVolumeStep);
      if ((stick < -kAxisThreshold || in.key_down("LeftArrow")) && time_allows()) change_volume(-kVolumeStep);
      break;
    }
    case kResetScore:
      if (!confirm) break;
      write_setting(e, kHighScoreSetting, kResetHighScore);
      write_setting(e, kLastScoreSetting, 0);
      play_once(FXMenu, Sound_Selection);
      break;
    case kReturn:
      // Wants a fresh press, unlike the other entries: an "XboxA" still held from repeating one of
      // them does not leave the screen when the cursor arrives here.
      if ((in.key_down("Space") || in.button_down("XboxA")) && time_allows()) {
        apply_volume();
        e.scenes().load(0);
        play_once(FXMenu, Sound_Pressed);
      }
      break;
    default: break;
  }
}

void MenuOptions::change_volume(float step) {
  // Up stops at full volume, down at silence; a value off the grid steps from where it is.
  mvola = step > 0.0f ? std::min(mvola + step, AudioMixer::kFullDb) : std::max(mvola + step, AudioMixer::kSilentDb);
  // The mixer hears the new level before it is stored. Starting at -70, a step up gives -50, which
  // volume_text has no label for, so the previous percentage stays on screen.
  apply_volume();
  selection_sound();
  write_setting(engine(), kVolumeSetting, mvola);
}

// A number with no language behind it returns early, leaving both the stored setting and the
// labels as they were.
void MenuOptions::show_language() {
  const std::optional<Language> language = language_of(lang_number);
  if (!language) return;
  write_setting(engine(), kLanguageSetting, lang_number);
  for (const Label& label : kLabels) show_text(this->*label.widget, game_text(engine(), label.key, *language));
}

void MenuOptions::apply_volume() {
  if (audio_m != nullptr) audio_m->set_parameter(AudioMixer::kGameGroup, mvola);
}

// Cambio is read after the wait, so the scene loaded is the one every_frame worked out last, not a
// value fixed at the key press.
Sequence MenuOptions::Salir() {
  co_await wait(kLeaveWait);
  apply_volume();
  engine().scenes().load(Cambio);
}

// Exact comparison works because steps of 20 between 0 and -80 are whole numbers that a float
// holds exactly. Any other level gives null, which callers take as leaving the shown text alone.
const char* MenuOptions::volume_text(float db) {
  if (db == 0.0f) return "100%";
  if (db == -20.0f) return "75%";
  if (db == -40.0f) return "50%";
  if (db == -60.0f) return "25%";
  if (db == -80.0f) return "0%";
  return nullptr;
}

}  // namespace torvund
