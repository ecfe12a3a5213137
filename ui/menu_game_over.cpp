/*
 * Runs the two-entry menu that follows the loss of the last life. References are gathered in
 * created, time is stopped in first_frame, and after_frame then moves the selection, redraws the
 * texts and hands a confirmed entry to quit or continue_game. Pacing rests on clock_, which is
 * ticked once a frame before input is read. Both outcomes set the time scale back to 1, and the
 * static counters and flags they change are shared with the rest of the game.
 */
#include "ui/menu_game_over.hpp"

#include <algorithm>

#include "game_kit/sound.hpp"
#include "game_kit/texts.hpp"
#include "game_kit/ui_text.hpp"
#include "game_kit/well_known.hpp"
#include "game_state/game_settings.hpp"
#include "platform/physics/body.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {
namespace {
constexpr float kCursorX = -150.0f;
constexpr float kContinueY = 10.0f;
constexpr float kQuitY = -21.0f;
constexpr float kRemoveAfter = 0.5f;
constexpr int kFullLives = 3;
constexpr int kContinuesAfterQuit = 3;
}  // namespace

void MenuGameOver::describe(FieldList<MenuGameOver>& f) {
  f.add("Titulo", &MenuGameOver::Titulo)
      .add("TitleOpciones1", &MenuGameOver::TitleOpciones1)
      .add("TitleOpciones2", &MenuGameOver::TitleOpciones2)
      .add("ContinuesText", &MenuGameOver::ContinuesText)
      .add("UnableOptionColor", &MenuGameOver::UnableOptionColor)
      .add("selector", &MenuGameOver::selector)
      .add("selectedIndex", &MenuGameOver::selectedIndex)
      .add("itemSelected", &MenuGameOver::itemSelected)
      .add("lang_number", &MenuGameOver::lang_number)
      .add("vidas", &MenuGameOver::vidas)
      .add("PlayerControl", &MenuGameOver::PlayerControl)
      .add("ControlGeneral", &MenuGameOver::ControlGeneral)
      .add("Sound_Pressed", &MenuGameOver::Sound_Pressed)
      .add("Sound_Selection", &MenuGameOver::Sound_Selection)
      .add("Sound_Denied", &MenuGameOver::Sound_Denied)
      .add("FXMenu", &MenuGameOver::FXMenu);
}

// Without a hero or rider both control references stay empty, and free_player skips whatever it
// cannot find.
void MenuGameOver::created() {
  Engine& e = engine();
  SceneObject* player = find_hero_or_rider(e);
  Player = player;
  ScripClamp = find(e, known::kMainCamera);
  MusicScript = find(e, known::kMusic);
  LifeCharacter = find(e, known::kHeart);
  PlayerControl = player ? player->get<PlatformerCharacter2D>() : nullptr;
  PlayerControlMoto = player ? player->get<MotoPlayer>() : nullptr;
}

void MenuGameOver::first_frame() {
  Engine& e = engine();
  e.time().set_time_scale(0.0f);
  lang_number = read_setting(e, kLanguageSetting);
  ControlGeneral = find(e, known::kControl);
  SceneObject* player = Player.get();
  // Only x and y come from the checkpoint; z is set to 0. If either object is missing the player
  // stays where it is.
  if (const ControlGeneralJuego* game = ControlGeneral.get(); game != nullptr && player != nullptr)
    player->set_position({game->Checkpoint.x, game->Checkpoint.y, 0.0f});
}

void MenuGameOver::after_frame() {
  const InputState& in = engine().input();
  clock_.tick();
  const int move = screens::selection_move(in, clock_, shotInterval);
  if (move != 0) {
    selectedIndex += move;
    play_once(FXMenu, Sound_Selection);
  }
  show_texts();
  // The selection stops at the ends instead of wrapping: a step down from 1 gives 2 and comes back
  // to 1, though the move has already been heard.
  selectedIndex = std::clamp(selectedIndex, 0, 1);
  // Placed before this frame's entry sets it: the cursor follows a frame late.
  if (SceneObject* cursor = selector.get()) cursor->set_local_position({kCursorX, itemSelected, 0.0f});
  // Copies the shared count into the member that the continue entry tests below, so the test uses
  // this frame's value even though the label drawn above does not.
  ContinuesNum = ControlGeneralJuego::ContinuesNum;
  ContinueString = std::to_string(ContinuesNum);

  // The raw press and the accepted one are kept apart so that a refusal can be heard: a press
  // during the hold gives pressed true and confirm false, taken stays false, and the denied sound
  // plays at the end.
  const bool pressed = screens::confirm_pressed(in);
  const bool confirm = pressed && clock_.ready();
  bool taken = false;
  if (selectedIndex == 1) {
    itemSelected = kQuitY;
    if (confirm) {
      quit();
      clock_.hold(shotInterval);
      taken = true;
    }
  }
  if (selectedIndex == 0) {
    itemSelected = kContinueY;
    // With no continues a confirm is ignored here and taken stays false, so the same press ends in
    // the denied sound.
    if (ContinuesNum <= 0) {
      if (Text* text = ContinuesText.get()) text->color = UnableOptionColor;
    } else if (confirm) {
      continue_game();
      clock_.hold(shotInterval);
      taken = true;
    }
  }
  if (pressed && !taken) play_once(FXMenu, Sound_Denied);
  // Until time runs again: a continue hands the keys back to play at once.
  if (engine().time().time_scale() == 0.0f) engine().input().want_menu_bindings();
}

// Uses the continue count of the previous frame: it is refreshed after the texts.
void MenuGameOver::show_texts() {
  if (lang_number >= 2) lang_number = kEnglish;
  if (lang_number < 0) lang_number = kSpanish;
  const Language language = language_of(lang_number).value_or(Language::english);
  Engine& e = engine();
  show_text(Titulo, game_text(e, "game_over.title", language));
  show_text(TitleOpciones1, game_text(e, "game_over.continues", language) + ContinueString);
  show_text(TitleOpciones2, game_text(e, "game_over.quit", language));
}

// Undoes the stop made in first_frame and revives the life system through RecoverLife before the
// title scene is loaded.
void MenuGameOver::quit() {
  Engine& e = engine();
  e.time().set_time_scale(1.0f);
  if (LifeSystem* life = LifeCharacter.get()) {
    life->RecoverLife(vidas);
    life->Dead = false;
    life->openmenu = 1.0f;
  }
  // These are static members, so they do not go away with the scene's objects and have to be reset
  // by hand for the next game.
  ControlGeneralJuego::P2_activated = false;
  ControlGeneralJuego::secretFloor = false;
  ControlGeneralJuego::ContinuesNum = kContinuesAfterQuit;
  play_once(FXMenu, Sound_Pressed);
  e.scenes().load(LevelExit);
}

void MenuGameOver::continue_game() {
  Engine& e = engine();
  // The life count is static, so it is refilled even when no heart object was found; Dead and
  // openmenu need the instance.
  LifeSystem::lifeNumbers = kFullLives;
  if (LifeSystem* life = LifeCharacter.get()) {
    life->Dead = false;
    life->openmenu = 1.0f;
  }
  free_player();
  write_setting(e, kContinuesUsedSetting, read_setting(e, kContinuesUsedSetting) + 1);
  // Cannot go below zero from here: after_frame calls this only after seeing a count above 0 in
  // the same frame, so a last continue goes from 1 to 0.
  ControlGeneralJuego::ContinuesNum -= 1;
  ControlGeneralJuego::secretFloor = false;
  e.time().set_time_scale(1.0f);
  if (ControlOST* music = MusicScript.get()) {
    // A missing camera counts as no boss fight, so the stage music plays.
    const ClampCamera* camera = ScripClamp.get();
    if (camera != nullptr && camera->InBossBattle) {
      music->PlayBossMusic();
    } else {
      music->PlayWorldMusic();
    }
  }
  SceneObject* menu = find(e, known::kGameOverMenu);
  play_once(FXMenu, Sound_Pressed);
  if (menu != nullptr) e.remove(menu, kRemoveAfter);
}

// The first hero is looked for before the rider, and only one of the two branches runs. The body
// to release is collected in `body` and handled once at the end, while the second hero's body is
// released on the spot.
void MenuGameOver::free_player() {
  Engine& e = engine();
  Body* body = nullptr;
  if (exists(e, known::kFirstHero)) {
    if (PlatformerCharacter2D* control = PlayerControl.get()) {
      control->veces = 1.0f;
      body = control->m_Rigidbody2D.get();
    }
    // The second hero died with the first: it gets up too, or a fall would have left it
    // frozen where it fell and unable to fall to its death again.
    if (SceneObject* second = find(e, known::kSecondHero)) {
      if (PlatformerCharacter2D* control = second->get<PlatformerCharacter2D>()) {
        control->veces = 1.0f;
        if (Body* second_body = control->m_Rigidbody2D.get()) second_body->set_constraints(Body::freeze_rotation);
      }
    } else {
      ControlGeneralJuego::P2_activated = false;
    }
  } else if (SceneObject* rider = find(e, known::kRider)) {
    if (MotoPlayer* control = PlayerControlMoto.get()) control->veces = 1.0f;
    body = rider->get<Body>();
  }
  if (body != nullptr) {
    body->set_constraints(Body::freeze_none);
    body->set_constraints(Body::freeze_rotation);
  }
}

}  // namespace torvund
