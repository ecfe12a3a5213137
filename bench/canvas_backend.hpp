#pragma once

#include <filesystem>

#include "platform/backend/backend.hpp"
#include "platform/backend/frame_canvas.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

// Paints every frame into the logical screen in memory in the game's own formats, as the
// window does without a GPU (the window then only copies it to the screen): what a frame as a
// player gets it costs to draw.
class CanvasBackend final : public Backend {
 public:
  bool poll_events(Engine&) override { return true; }
  double wait_for_next_frame() override { return 1.0 / 60.0; }
  bool save_screenshot(const std::filesystem::path&) override { return false; }

 protected:
  void show(Engine& engine, const DrawList& frame) override { canvas_.paint(frame, engine.service<SpriteLibrary>()); }

 private:
  FrameCanvas canvas_{kLogicalWidth, kLogicalHeight};
};

}  // namespace torvund
