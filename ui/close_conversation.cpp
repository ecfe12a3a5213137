/*
 * Watches for the closing press after each update pass and, once one is accepted, does the whole
 * close in a single call. Until then it asks for the menu bindings again on each frame that time
 * stands still.
 */
#include "ui/close_conversation.hpp"

#include "game_kit/sound.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void Close_Conversation::describe(FieldList<Close_Conversation>& f) {
  f.add("NPC", &Close_Conversation::NPC)
      .add("NPCscript", &Close_Conversation::NPCscript)
      .add("Sound_next", &Close_Conversation::Sound_next)
      .add("FXNext", &Close_Conversation::FXNext)
      .add("shotInterval", &Close_Conversation::shotInterval);
}

void Close_Conversation::created() { clock_.hold(shotInterval); }

void Close_Conversation::first_frame() {
  NPC = find_object(engine(), known::kNpcMage);
  NPCscript = find(engine(), known::kNpcMage);
}

void Close_Conversation::after_frame() {
  Engine& e = engine();
  // Ticks before the time scale is tested, so frames count even while time is running.
  clock_.tick();
  if (closed_ || e.time().time_scale() != 0.0f) return;
  if (clock_.ready()) {
    const InputState& in = e.input();
    if (in.key_down("Space") || in.button_down("XboxA")) close();
  }
  // Time runs again once the box closes: from then on the keys are play's.
  if (!closed_) e.input().want_menu_bindings();
}

void Close_Conversation::close() {
  Engine& e = engine();
  // Set before anything else, this makes after_frame return early from the next frame on.
  closed_ = true;
  play_once(FXNext, Sound_next);
  SceneObject* panel = find_object(e, known::kDialog);
  e.time().set_time_scale(1.0f);
  // The mage and the panel may each be missing; time has already resumed by then, so the game does
  // not stay stopped.
  if (NPCMovement* mage = NPCscript.get()) mage->Die();
  if (panel != nullptr) e.remove(panel, kRemoveAfter);
}

}  // namespace torvund
