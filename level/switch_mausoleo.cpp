/*
 * Splits the switch in two: trigger callbacks only set `sw_on`, and the frame update turns that
 * flag into a sprite, the game-wide flag and one sound.
 */
#include "level/switch_mausoleo.hpp"

#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_state/control_general_juego.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void SwitchMausoleo::describe(FieldList<SwitchMausoleo>& f) {
  f.add("ON", &SwitchMausoleo::ON)
      .add("OFF", &SwitchMausoleo::OFF)
      .add("sw_on", &SwitchMausoleo::sw_on)
      .add("veces", &SwitchMausoleo::veces)
      .add("SwitchSound", &SwitchMausoleo::SwitchSound)
      .add("FXPlayer", &SwitchMausoleo::FXPlayer);
}

void SwitchMausoleo::first_frame() {
  // Overrides whatever the described fields were loaded with, so the scene starts unthrown with
  // the sound still to play.
  sw_on = false;
  veces = 1;
}

void SwitchMausoleo::every_frame() {
  SpriteRenderer* sprite = object().get<SpriteRenderer>();
  if (!sw_on) {
    if (sprite != nullptr) sprite->sprite = OFF;
    return;
  }
  if (sprite != nullptr) sprite->sprite = ON;
  // Written on every frame while thrown, so code that clears the flag elsewhere sees it set again
  // at this switch's next update.
  ControlGeneralJuego::secretFloor = true;
  if (veces == 1) {
    play_once(FXPlayer, SwitchSound);
    veces = 0;
  }
}

// The step the hero comes in counts as occupied too.
void SwitchMausoleo::trigger_begin(const TriggerContact& contact) { occupied(contact); }

void SwitchMausoleo::trigger_stay(const TriggerContact& contact) { occupied(contact); }

void SwitchMausoleo::occupied(const TriggerContact& contact) {
  if (!is_hero(contact.other)) return;
  // The comparison is strict: 0.01 does nothing, 0.02 throws the switch, and letting go does not
  // undo it.
  if (engine().input().device_axis(kAxis) > kPushedAbove) sw_on = true;
}

}  // namespace torvund
