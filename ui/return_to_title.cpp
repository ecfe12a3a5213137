/*
 * Runs a one-way exit: the first frame stamps the start time, each frame then checks for a press
 * or an elapsed wait, and a coroutine started from there fades the screen and loads the next
 * scene.
 */
#include "ui/return_to_title.hpp"

#include "effects/fade_in.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void ReturnToTitle::describe(FieldList<ReturnToTitle>& f) {
  f.add("seconds", &ReturnToTitle::seconds)
      .add("fadeSeconds", &ReturnToTitle::fadeSeconds)
      .add("scene", &ReturnToTitle::scene);
}

void ReturnToTitle::first_frame() { started_ = engine().time().time(); }

void ReturnToTitle::every_frame() {
  if (leaving_) return;
  engine().input().want_menu_bindings();
  const InputState& in = engine().input();
  const bool pressed = in.button_down("XboxA") || in.button_down("XboxB") || in.button_down("XboxMenu");
  if (pressed || engine().time().time() - started_ >= seconds) {
    // Set before the coroutine starts, so frames that run during the fade return early and cannot
    // start a second fade and load.
    leaving_ = true;
    start(leave());
  }
}

Sequence ReturnToTitle::leave() {
  if (FadeIn* fade = find(engine(), known::kFadeScreen)) fade->start(fade->fadeOUT());
  co_await wait(fadeSeconds);
  engine().scenes().load(scene);
}

}  // namespace torvund
