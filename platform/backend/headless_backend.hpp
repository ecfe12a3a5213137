#pragma once

#include <filesystem>

#include "platform/backend/backend.hpp"
#include "platform/backend/pixel_image.hpp"

namespace torvund {

class SpriteLibrary;

// A backend without a display: it keeps what each frame drew (last_frame(), a DrawList tests
// assert on) and rasterises it offscreen with SDL's software renderer when asked, for
// screenshots. No events, no waiting: frames are exactly 1/60 s.
class HeadlessBackend final : public Backend {
 public:
  using Backend::Backend;

  bool poll_events(Engine&) override { return true; }
  double wait_for_next_frame() override { return 1.0 / 60.0; }
  bool save_screenshot(const std::filesystem::path& file) override;

  // The pixels of the last presented frame (empty before the first).
  PixelImage rasterise();

 protected:
  void show(Engine& engine, const DrawList& frame) override;

 private:
  SpriteLibrary* sprites_ = nullptr;
};

}  // namespace torvund
