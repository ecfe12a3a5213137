#pragma once

#include <optional>

namespace torvund {

class Engine;

// How the window opens: --fullscreen / --windowed first, else the settings "Fullscreen" and
// "WindowScale" (1..kMaxWindowScale times the logical screen; anything else fits the display).
struct WindowChoice {
  bool fullscreen = false;
  int scale = 0;  // 0: the largest that fits the display
};
WindowChoice window_choice(std::optional<bool> command_line_fullscreen, Engine& engine);

// Keeps the player's F11 / Alt+Enter choice for the next start.
void remember_fullscreen(Engine& engine, bool on);

}  // namespace torvund
