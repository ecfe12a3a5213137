#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/render/draw_list.hpp"
#include "platform/render/screen.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

// The one seam between the engine and a platform: events in, frames out, frame pacing and
// screenshots. The engine calls present() once a frame (after every component has run); the
// main loop calls the rest:
//
//   while (backend.poll_events(engine)) {
//     engine.run_frame(seconds);            // presents through the backend
//     seconds = backend.wait_for_next_frame();
//   }
//
// Every backend draws the same DrawList, built here from the engine's cameras, renderers and
// canvases at a fixed logical size; backends differ only in what they do with it (SdlBackend
// paints a window, HeadlessBackend keeps it and rasterises it offscreen on demand).
class Backend : public PresentBackend {
 public:
  explicit Backend(int width = kLogicalWidth, int height = kLogicalHeight) : width_(width), height_(height) {}

  void present(Engine& engine) final;

  // Takes the platform's events since the last frame: input into engine.input() (or an input
  // hook), window events handled by the backend. False once the player asked to quit.
  virtual bool poll_events(Engine& engine) = 0;
  // Waits until the next frame is due; returns how many seconds the next frame counts.
  virtual double wait_for_next_frame() = 0;
  // Writes the last presented frame as a PNG of the logical size; false, with a log line,
  // when it cannot.
  virtual bool save_screenshot(const std::filesystem::path& file) = 0;

  // Adds to every frame after the scene's own passes (the on-screen touch controls).
  using Overlay = std::function<void(DrawList&)>;
  void set_overlay(Overlay overlay) { overlay_ = std::move(overlay); }

  int width() const { return width_; }
  int height() const { return height_; }
  const DrawList& last_frame() const { return frame_; }
  std::uint64_t frames_presented() const { return presented_; }

 protected:
  // Shows a frame just built.
  virtual void show(Engine& engine, const DrawList& frame) = 0;

 private:
  int width_;
  int height_;
  DrawList frame_;
  Overlay overlay_;
  std::uint64_t presented_ = 0;
};

}  // namespace torvund
