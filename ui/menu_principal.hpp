#pragma once

#include <string>
#include <string_view>

#include "effects/flicking_text_effect.hpp"
#include "game_kit/cooldown.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace torvund {

// The title menu, on the selection cursor: shows the stored best and last score, moves the
// cursor between "start" and "options" (one move per 0.5 s at most), and on a confirmation
// blinks the chosen entry and loads the next scene (start: +1, after resetting lives,
// crystals and score) or the options (+35) two seconds later. Escape quits on a desktop.
//
// The cursor follows the selection one frame late: it is placed at the height the previous
// frame chose, before this frame's choice is written.
class MenuPrincipal : public Component {
 public:
  static constexpr std::string_view kTypeName = "MenuPrincipal";
  static constexpr float kStartHeight = -1.28f;
  static constexpr float kOptionsHeight = -1.96f;

  Ref<Text> HiScoreSaved;
  Ref<Text> LastScore;
  int lang_number = 0;
  int selectedIndex = 0;
  float itemSelected = 0.0f;
  ObjectRef Opciones1;  // the start entry's text, with a FlickingTextEffect
  ObjectRef Opciones2;  // the options entry's text, with a FlickingTextEffect
  int MundoActual = 0;
  int Cambio = 0;
  SoundClip Sound_Pressed;
  SoundClip Sound_Selection;
  Ref<AudioSource> FXMenu;

  static void describe(FieldList<MenuPrincipal>& f);

  void first_frame() override;
  void every_frame() override;

  Sequence IniciarJuego();
  Sequence IrOpciones();

  // The leading zeros that make `value` seven digits; none from seven digits on.
  static std::string leading_zeros(int value);

 private:
  void move_selection();
  void confirm();
  void show_entry_texts();
  void blink(const Ref<FlickingTextEffect>& fx);

  // NOLINTBEGIN(readability-identifier-naming): content's names
  int highscore = 0;
  int last_score = 0;
  std::string ceros;
  std::string ceros2;
  Vec2 selector{};
  // NOLINTEND(readability-identifier-naming)
  Ref<FlickingTextEffect> fxOP;
  Ref<FlickingTextEffect> fxOP2;
  Cooldown shootTime;
  float shotInterval = 0.5f;
};

}  // namespace torvund
