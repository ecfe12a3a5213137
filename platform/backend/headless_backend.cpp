/*
 * Keeps the sprite library each shown frame used, so the stored draw list can be turned into
 * pixels later, on demand.
 */
#include "platform/backend/headless_backend.hpp"

#include "platform/core/log.hpp"
#include "platform/render/sprite_library.hpp"

namespace torvund {

void HeadlessBackend::show(Engine& engine, const DrawList&) { sprites_ = &engine.service<SpriteLibrary>(); }

PixelImage HeadlessBackend::rasterise() {
  if (!sprites_) return {};
  return torvund::rasterise(last_frame(), *sprites_);
}

bool HeadlessBackend::save_screenshot(const std::filesystem::path& file) {
  std::string error;
  // Null until the first show(). If rasterise() fails after that, its empty image makes save_png()
  // set the error.
  if (!sprites_)
    error = "no frame was drawn yet";
  else if (save_png(rasterise(), file, error))
    return true;
  log_error("screenshot " + file.string() + ": " + error);
  return false;
}

}  // namespace torvund
