/*
 * Sends a single frame-rate request to the engine's service on the first frame.
 */
#include "level/set_frames.hpp"

#include "platform/backend/frame_rate_request.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void SetFrames::first_frame() { engine().service<FrameRateRequest>().request(kFramesPerSecond, false); }

}  // namespace torvund
