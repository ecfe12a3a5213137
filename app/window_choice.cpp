/*
 * Settles the window's mode and scale from the command line and stored settings, and stores a
 * changed mode.
 */
#include "app/window_choice.hpp"

#include "game_state/game_settings.hpp"

namespace torvund {

WindowChoice window_choice(std::optional<bool> command_line_fullscreen, Engine& engine) {
  WindowChoice c;
  c.fullscreen = command_line_fullscreen.value_or(setting_on(engine, kFullscreenSetting));
  const int scale = read_setting(engine, kWindowScaleSetting);
  // A stored scale out of range becomes 0 instead of being clamped.
  c.scale = scale >= 1 && scale <= kMaxWindowScale ? scale : 0;
  return c;
}

void remember_fullscreen(Engine& engine, bool on) { write_setting(engine, kFullscreenSetting, on ? 1 : 0); }

}  // namespace torvund
