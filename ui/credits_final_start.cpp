/*
 * Starts the timed return to the first scene, then stores the finish count by reading the setting
 * and writing it back one higher.
 */
#include "ui/credits_final_start.hpp"

#include "game_state/game_settings.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {

void CreditsFinalStart::first_frame() {
  start(StartScene());
  write_setting(engine(), kEndingsSetting, read_setting(engine(), kEndingsSetting) + 1);
}

Sequence CreditsFinalStart::StartScene() {
  co_await wait(kRunSeconds);
  engine().scenes().load(kFirstScene);
}

}  // namespace torvund
