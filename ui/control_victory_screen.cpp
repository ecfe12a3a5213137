#include "ui/control_victory_screen.hpp"

#include "game_kit/input_prompt.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/texts.hpp"
#include "game_kit/ui_text.hpp"
#include "game_kit/well_known.hpp"
#include "game_state/game_settings.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "ui/stopped_time_menu.hpp"

namespace torvund {
namespace {

// Per-frame steps and thresholds, in single precision as they add up frame by frame: the
// score phase starts on the fifth frame (four steps of 0.05 are not above 0.2), the bonus
// phase on the 301st frame without a score step (300 steps of 0.01 stay just under 3).
constexpr float kTimerStep = 0.05f;
constexpr float kScoreAfter = 0.2f;
constexpr float kWaitStep = 0.01f;
constexpr float kWaitFor = 3.0f;
constexpr int kScoreStep = 10;
constexpr int kPointsPerContinue = 100;  // more than this many bonus points earn one
constexpr float kHideEvery = 0.5f;
constexpr float kHideStep = 0.2f;
constexpr float kSceneAfter = 2.0f;

// The panel's own objects, found by name when created.
constexpr std::string_view kScoreNumber = "VScoreTotal";
constexpr std::string_view kBonusNumber = "VBonus";
constexpr std::string_view kSoulsNumber = "VTime";
constexpr std::string_view kNumbers = "Data";
constexpr std::string_view kPressPrompt = "Legend_PressButton";

}  // namespace

void ControlVictoryScreen::describe(FieldList<ControlVictoryScreen>& f) {
  f.add("MundoActual", &ControlVictoryScreen::MundoActual)
      .add("Cambio", &ControlVictoryScreen::Cambio)
      .add("VictoryScoreText", &ControlVictoryScreen::VictoryScoreText)
      .add("VBonusText", &ControlVictoryScreen::VBonusText)
      .add("VTimeText", &ControlVictoryScreen::VTimeText)
      .add("ContainerDataVictory", &ControlVictoryScreen::ContainerDataVictory)
      .add("PressStartTitle", &ControlVictoryScreen::PressStartTitle)
      .add("Titulo", &ControlVictoryScreen::Titulo)
      .add("ScoreTitle", &ControlVictoryScreen::ScoreTitle)
      .add("BonusTitle", &ControlVictoryScreen::BonusTitle)
      .add("TimeTitle", &ControlVictoryScreen::TimeTitle)
      .add("StatusBar", &ControlVictoryScreen::StatusBar)
      .add("FadeOutEffect", &ControlVictoryScreen::FadeOutEffect)
      .add("ControlDatos", &ControlVictoryScreen::ControlDatos)
      .add("ControlVida", &ControlVictoryScreen::ControlVida)
      .add("Sound_Count", &ControlVictoryScreen::Sound_Count)
      .add("FXSource", &ControlVictoryScreen::FXSource);
}

ControlVictoryScreen::ControlVictoryScreen() {
  define_operation("ShowData", [this] { ShowData(); });
}

void ControlVictoryScreen::created() {
  Engine& e = engine();
  VictoryScoreText = component_named<Text>(e, kScoreNumber);
  VBonusText = component_named<Text>(e, kBonusNumber);
  VTimeText = component_named<Text>(e, kSoulsNumber);
  ContainerDataVictory = e.find(kNumbers);
  PressStartTitle = e.find(kPressPrompt);
}

void ControlVictoryScreen::first_frame() {
  Engine& e = engine();
  StatusBar = find(e, known::kStatusBar);
  AlphaStatusBar = component_of<CanvasGroup>(StatusBar);
  if (CanvasGroup* bar = AlphaStatusBar.get()) bar->alpha = 0.0f;
  ControlDatos = find_object(e, known::kControl);
  ControlScript = component_of<ControlGeneralJuego>(ControlDatos);
  ControlVida = find_object(e, known::kHeart);
  ControlVida_sc = component_of<LifeSystem>(ControlVida);
  FadeOutEffect = find_object(e, known::kFadeScreen);
  FadeScript = component_of<FadeIn>(FadeOutEffect);
  DataAlpha = component_of<CanvasGroup>(ContainerDataVictory);
  if (CanvasGroup* data = DataAlpha.get()) data->alpha = 0.0f;
  fOs = true;
  lang_number = read_setting(e, kLanguageSetting);
  if (const ControlGeneralJuego* game = ControlScript.get()) {
    currentBonus = game->BonusCount;
    currentScore = game->MyScorePublic;
    currentSouls = game->souls_coll_pub;
  }
}

void ControlVictoryScreen::every_frame() {
  Engine& e = engine();
  Timer += kTimerStep;
  // Counting waits for a fully clear overlay; without one it never starts.
  const FadeIn* fade = FadeScript.get();
  if (fade != nullptr && fade->fadeValue == 0.0f && !count_step() && fOs && currentScore < 1 &&
      screens::confirm_pressed(e.input())) {
    accept();
  }
  if (ContinuesGift > kPointsPerContinue) {
    if (ControlGeneralJuego* game = ControlScript.get()) game->ContinueGift();
    ContinuesGift = 0;
  }

  const std::string shown = ControlGeneralJuego::score_text(VictoryScore);
  const std::string digits = std::to_string(VictoryScore);
  ceros = VictoryScore >= 0 && shown.size() > digits.size() ? shown.substr(0, shown.size() - digits.size()) : "";
  show_text(VictoryScoreText, shown);
  show_text(VBonusText, std::to_string(currentBonus));
  show_text(VTimeText, std::to_string(currentSouls));

  MundoActual = e.scenes().active_index();
  Cambio = MundoActual + 1;
  show_labels();
  // The total waits for the menus' confirm; once it is taken the keys are play's again.
  if (fOs) e.input().want_menu_bindings();
}

// The phases fall through in order: the bonus wait only advances on frames without a score
// step, the souls wait only on frames without a bonus step either.
bool ControlVictoryScreen::count_step() {
  if (currentScore >= 1 && Timer > kScoreAfter) {
    VictoryScore += kScoreStep;
    currentScore -= kScoreStep;
    tick();
    return true;
  }
  Timer2 += kWaitStep;
  if (Timer2 > kWaitFor && currentBonus >= 1) {
    VictoryScore += 1;
    currentBonus -= 1;
    ContinuesGift += 1;
    tick();
    return true;
  }
  Timer3 += kWaitStep;
  if (Timer3 > kWaitFor && currentSouls >= 1) {
    VictoryScore += 1;
    currentSouls -= 1;
    tick();
    return true;
  }
  return false;
}

void ControlVictoryScreen::accept() {
  fOs = false;
  if (LifeSystem* life = ControlVida_sc.get()) life->RecoverLife(Revive);
  if (ControlGeneralJuego* game = ControlScript.get()) {
    game->MyScorePublic = VictoryScore;
    game->Reset_souls();
    game->SetScoreFromTrasition();
  }
  if (FadeIn* fade = FadeScript.get()) fade->start(fade->fadeOUT());
  start(HideDataAgain());
  start(CambioScena());
}

void ControlVictoryScreen::tick() { play_once(FXSource, Sound_Count); }

void ControlVictoryScreen::ShowData() {
  if (CanvasGroup* data = DataAlpha.get()) data->alpha = 1.0f;
}

Sequence ControlVictoryScreen::HideDataAgain() {
  for (CanvasGroup* data = DataAlpha.get(); data != nullptr && data->alpha > 0.0f; data = DataAlpha.get()) {
    co_await wait(kHideEvery);
    if (CanvasGroup* still = DataAlpha.get()) still->alpha -= kHideStep;
  }
}

Sequence ControlVictoryScreen::CambioScena() {
  co_await wait(kSceneAfter);
  engine().scenes().load(Cambio);
}

void ControlVictoryScreen::show_labels() {
  const std::optional<Language> language = language_of(lang_number);
  if (!language) return;  // another language keeps the template's labels
  Engine& e = engine();
  show_text(Titulo, game_text(e, "victory.title", *language));
  show_text(ScoreTitle, game_text(e, "victory.score", *language));
  show_text(BonusTitle, game_text(e, "victory.bonus", *language));
  show_text(TimeTitle, game_text(e, "victory.souls", *language));
  // The prompt names the key of the device in use rather than a button name a keyboard lacks.
  show_text(PressStartTitle,
            with_key(game_text(e, "prompt.victory", *language), menu_key(e, "XboxMenu", prompt_device(e), *language)));
}

}  // namespace torvund
