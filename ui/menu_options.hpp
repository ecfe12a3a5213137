#pragma once

#include <string>
#include <string_view>

#include "game_kit/cooldown.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// The options menu: five entries (gender, language, volume, reset score, return) that wrap
// around, each change stored at once. The volume is a mixer attenuation in 20 dB steps
// (0 = "100%" .. -80 = "0%") applied to "vGame". The return entry loads build index 0 at once;
// Escape or "XboxB" loads the scene 31 places before this one two seconds later.
//
// Inputs are accepted at most once per 0.5 s, except the reset, which repeats every frame
// while "XboxA" is held. A language confirmed past Spanish wraps to English on the next frame.
class MenuOptions : public Component {
 public:
  static constexpr std::string_view kTypeName = "MenuOptions";
  static constexpr float kCursorX = -4.81f;
  static constexpr float kHeights[5] = {0.11f, -0.82f, -1.85f, -2.94f, -3.91f};
  static constexpr int kResetHighScore = 10000;

  int selectedIndex = 0;
  float itemSelected = 0.0f;
  ObjectRef selector;
  ObjectRef Opciones1;  // "M" or "F"
  ObjectRef Opciones2;  // the language's name
  ObjectRef Opciones3;  // the volume in percent
  ObjectRef Titulo;
  ObjectRef TitleOpciones1;
  ObjectRef TitleOpciones2;
  ObjectRef TitleOpciones3;
  ObjectRef TitleOpciones3b;
  ObjectRef TitleOpciones4;
  std::string Gender;
  int Gender_number = 0;
  int lang_number = 0;
  float mvola = 0.0f;
  // The engine's mixer; the game has one, so it is not set per scene object.
  AudioMixer* audio_m = nullptr;
  int MundoActual = 0;
  int Cambio = 0;
  SoundClip Sound_Pressed;
  SoundClip Sound_Selection;
  // A press the cool-down drops is heard, not lost in silence.
  SoundClip Sound_Denied;
  Ref<AudioSource> FXMenu;

  static void describe(FieldList<MenuOptions>& f);

  void created() override;
  void first_frame() override;
  void every_frame() override;

  Sequence Salir();

  // The text of a volume step, or null off the 20 dB grid.
  static const char* volume_text(float db);

 private:
  bool time_allows() const;
  // Sound_Selection and the 0.5 s cool-down.
  void selection_sound();
  void move_selection();
  void act_on_entry();
  void change_volume(float step);
  void show_language();
  void apply_volume();

  Cooldown shootTime;
  float shotInterval = 0.5f;
};

}  // namespace torvund
