/*
 * Turns a press into one of two actions: finish the current page's typing, or start a delayed page
 * turn. The page number lives in the ControlStory component, found once on the first frame, and
 * the page's typewriter is looked up again on each press.
 */
#include "ui/next_button_story.hpp"

#include "game_kit/sound.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {
namespace {

constexpr float kTurnWait = 0.2f;

}  // namespace

void NextButtonStory::describe(FieldList<NextButtonStory>& f) {
  f.add("ControlStory", &NextButtonStory::ControlStory)
      .add("ScriptControl", &NextButtonStory::ScriptControl)
      .add("MundoActual", &NextButtonStory::MundoActual)
      .add("Cambio", &NextButtonStory::Cambio)
      .add("Sound_next", &NextButtonStory::Sound_next)
      .add("FXNext", &NextButtonStory::FXNext);
}

void NextButtonStory::first_frame() {
  SceneObject* o = ControlStory.get();
  // The member ControlStory hides the class of the same name, hence the qualified type.
  ScriptControl = o ? o->get<torvund::ControlStory>() : nullptr;
  MundoActual = engine().scenes().active_index();
}

void NextButtonStory::every_frame() {
  Engine& e = engine();
  const InputState& in = e.input();
  if (in.key_down("Space") || in.button_down("XboxA")) {
    if (myEffectTypewriterText* typer = typing_page()) {
      typer->FinishTyping();
    } else {
      start(Next());
    }
  }
  if (MundoActual == kSkippableScene && (in.button_down("XboxMenu") || in.key_down("Return"))) {
    play_once(FXNext, Sound_next);
    Cambio = MundoActual + 1;
    // This branch runs just on scene 1, so the loaded index equals Cambio: 1 + 1 = 2.
    e.scenes().load(kAfterSkip);
  }
}

myEffectTypewriterText* NextButtonStory::typing_page() const {
  const torvund::ControlStory* story = ScriptControl.get();
  SceneObject* block = story ? story->page_block() : nullptr;
  // A page without a typewriter gives null here, so a press turns it directly.
  myEffectTypewriterText* typer = block ? block->get<myEffectTypewriterText>() : nullptr;
  return typer && typer->Typing() ? typer : nullptr;
}

Sequence NextButtonStory::Next() {
  play_once(FXNext, Sound_next);
  co_await wait(kTurnWait);
  // Fetched after the wait, so a component gone by then is skipped.
  if (torvund::ControlStory* story = ScriptControl.get()) story->i += 1;
}

}  // namespace torvund
