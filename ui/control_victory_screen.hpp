#pragma once

#include <string>
#include <string_view>

#include "effects/fade_in.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/sequence.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"

namespace torvund {

// The stage's score tally, on the victory panel "PantallaVictoria 1". It hides the status
// bar and, while the overlay "FadeInScreen" is fully clear, counts the stage into one total
// with a tick per step: the running score 10 a frame (from the panel's fifth frame), then,
// after 300 frames without a score step, the stage bonus 1 a frame, then the souls 1 a frame.
// Every 101 bonus points earn a continue. On a frame that counts nothing, Space or "XboxMenu"
// accepts the total once: it becomes the running score, the lives are topped up, the souls
// cleared, the overlay covers the screen, the numbers fade and the next scene in build order
// loads 2 s later. The press is taken only once the whole running score is counted, so an
// early press never replaces the score with a smaller part of it; during the wait before the
// bonus it takes the score alone.
//
// The numbers under "Data" start hidden; the panel's appearance animation reveals them with
// the operation "ShowData".
class ControlVictoryScreen : public Component {
 public:
  static constexpr std::string_view kTypeName = "ControlVictoryScreen";

  int MundoActual = 0;
  int Cambio = 0;
  Ref<Text> VictoryScoreText;  // "VScoreTotal", "VBonus", "VTime", found when created
  Ref<Text> VBonusText;
  Ref<Text> VTimeText;
  ObjectRef ContainerDataVictory;  // "Data", found when created
  ObjectRef PressStartTitle;       // "Legend_PressButton", found when created
  ObjectRef Titulo;
  ObjectRef ScoreTitle;
  ObjectRef BonusTitle;
  ObjectRef TimeTitle;
  ObjectRef StatusBar;      // "StatusContainer", found on the first frame
  ObjectRef FadeOutEffect;  // "FadeInScreen", found on the first frame
  ObjectRef ControlDatos;   // "Control", found on the first frame
  ObjectRef ControlVida;    // "Heart_Torvund", found on the first frame
  SoundClip Sound_Count;
  Ref<AudioSource> FXSource;

  static void describe(FieldList<ControlVictoryScreen>& f);
  ControlVictoryScreen();

  void created() override;
  void first_frame() override;
  void every_frame() override;

  void ShowData();
  Sequence HideDataAgain();
  Sequence CambioScena();

  // The tally as it stands, for tests and tools.
  int victory_score() const { return VictoryScore; }
  int current_score() const { return currentScore; }
  int current_bonus() const { return currentBonus; }
  int current_souls() const { return currentSouls; }
  bool accepted() const { return !fOs; }

 private:
  // One step of the counting; true when something was counted.
  bool count_step();
  void accept();
  void tick();
  void show_labels();

  int VictoryScore = 0;
  int currentScore = 0;
  int currentBonus = 0;
  int currentSouls = 0;
  int ContinuesGift = 0;
  bool fOs = true;
  float Timer = 0.0f;
  float Timer2 = 0.0f;
  float Timer3 = 0.0f;
  int Revive = 3;
  int lang_number = 0;  // NOLINT(readability-identifier-naming): content's name
  std::string ceros;    // NOLINT(readability-identifier-naming): content's name
  Ref<CanvasGroup> DataAlpha;
  Ref<CanvasGroup> AlphaStatusBar;
  Ref<FadeIn> FadeScript;
  Ref<ControlGeneralJuego> ControlScript;
  Ref<LifeSystem> ControlVida_sc;
};

}  // namespace torvund
