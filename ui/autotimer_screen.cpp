/*
 * Starts one coroutine on the first frame, which waits and then asks the scene system for
 * kNextScene.
 */
#include "ui/autotimer_screen.hpp"

#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void Autotimer_screen::first_frame() { start(Saltada()); }

Sequence Autotimer_screen::Saltada() {
  co_await wait(2.0f);
  engine().scenes().load(kNextScene);
}

}  // namespace torvund
