/*
 * Builds the frame's draw list, lets the overlay add to it and counts it before show(), which so
 * sees frames_presented() at 1 on the first frame.
 */
#include "platform/backend/backend.hpp"

#include "platform/runtime/frame_builder.hpp"

namespace torvund {

void Backend::present(Engine& engine) {
  build_frame(engine, frame_, width_, height_);
  if (overlay_) overlay_(frame_);
  ++presented_;
  show(engine, frame_);
}

}  // namespace torvund
